/*
 * Holds the longer angle, colour, matrix and rounding calculations, which work on values alone and
 * keep no state. Near-zero vectors give an angle of 0 and a near-singular matrix inverts to the
 * identity, so neither case divides by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1, where acos returns NaN.
  float dot = std::clamp(Dot(from, to) / denom, -1.f, 1.f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = from.magnitude() * to.magnitude();
  if (denom < 1e-15f) return 0.f;
  float dot = std::clamp((from.x * to.x + from.y * to.y + from.z * to.z) / denom, -1.f, 1.f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

Color Color::Lerp(Color x, Color y, float t) {
  t = Mathf::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color32 Color32::From(Color c) {
  // Clamping first keeps the cast from wrapping; 0.5 becomes 127.5 and rounds to 128.
  auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Matrix2D Matrix2D::TRS(Vector2 t, float degrees, Vector2 s) {
  float r = degrees * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
  // The product applies o first, then this matrix, so o's translation is turned and scaled too.
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix2D Matrix2D::Inverse() const {
  float det = Determinant();
  if (std::fabs(det) < 1e-20f) return {};
  float id = 1.f / det;
  Matrix2D m{d * id, -b * id, -c * id, a * id, 0, 0};
  // Needs the inverted linear part above: scale 2 with tx 6 gives a = 0.5 and tx = -3.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

namespace Mathf {
double RoundHalfEven(double v) {
  double r = std::nearbyint(v);  // default rounding mode is to-nearest-even
  return r;
}

float DeltaAngle(float current, float target) {
  // fmod keeps the sign: 350 to 10 gives -340, which the last step turns into 20.
  float delta = std::fmod(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  return delta;
}
}  // namespace Mathf

}  // namespace engine
