/*
 * Turns the JSON settings text into a ServiceSettings, checking the type and range of the entries
 * it looks up. LoadFile reads the bytes and Parse does the work: it copies the caller's values,
 * lets a Reader overwrite the entries that are present, and hands the copy back only if all checks
 * pass. Of does this once per runtime and keeps the result in a holder, which Set can fill or
 * replace.
 */
#include "services/ServiceSettings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {

using nlohmann::json;

// The typed readers share one contract: an absent entry returns true and leaves the output at its
// present value, while a bad one records an error, returns false and leaves the output untouched.
// The document is held by reference, so it must outlive the reader.
struct Reader {
  const json& root;
  std::string file;
  std::string error;

  // Walks the path one key at a time. For "consent.test" the first dot is at 7, giving the key
  // "consent"; the search resumes at 8 and finds no further dot, so "test" is the last key. A
  // missing key and a parent that is not an object both give null, which readers take as absent.
  // An explicit JSON null is present and fails their type checks.
  const json* Find(const std::string& path) const {
    const json* node = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t dot = path.find('.', start);
      std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      if (!node->is_object()) return nullptr;
      auto it = node->find(key);
      if (it == node->end()) return nullptr;
      node = &*it;
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return node;
  }
  bool Fail(const std::string& path, const std::string& what) {
    // The first error is kept. The constant false lets a reader report and return in one
    // statement.
    if (error.empty()) error = file + ": \"" + path + "\" " + what;
    return false;
  }
  bool Text(const std::string& path, std::string& out) {
    const json* v = Find(path);
    if (!v) return true;
    if (!v->is_string()) return Fail(path, "must be a text");
    out = v->get<std::string>();
    return true;
  }
  bool Bool(const std::string& path, bool& out) {
    const json* v = Find(path);
    if (!v) return true;
    if (!v->is_boolean()) return Fail(path, "must be true or false");
    out = v->get<bool>();
    return true;
  }
  bool Number(const std::string& path, double& out, double min, double max) {
    const json* v = Find(path);
    if (!v) return true;
    if (!v->is_number()) return Fail(path, "must be a number");
    double d = v->get<double>();
    // Written as a negated test so that a NaN, which fails both comparisons, would be refused too.
    if (!(d >= min && d <= max))
      return Fail(path, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    out = d;
    return true;
  }
  bool Float(const std::string& path, float& out, double min, double max) {
    // Starts from the present value: Number returns true without writing when the entry is absent,
    // and the cast below then gives back the same float.
    double d = out;
    if (!Number(path, d, min, max)) return false;
    out = static_cast<float>(d);
    return true;
  }
  bool Int(const std::string& path, int& out, int min, int max) {
    const json* v = Find(path);
    if (!v) return true;
    // A number written with a fraction part, even 5.0, is not an integer to the JSON library and
    // is refused.
    if (!v->is_number_integer()) return Fail(path, "must be a whole number");
    auto i = v->get<long long>();
    // Compared before narrowing, so 3000000000 is reported as out of range instead of being
    // squeezed into an int.
    if (i < min || i > max) return Fail(path, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(i);
    return true;
  }
  // [min, max] with 0 <= min <= max <= limit.
  template <class T>
  bool Range(const std::string& path, T& lo, T& hi, double limit) {
    const json* v = Find(path);
    if (!v) return true;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      return Fail(path, "must be two numbers [min, max]");
    double a = (*v)[0].get<double>(), b = (*v)[1].get<double>();
    // With a limit of 60, [0.4, 1.6] passes, while [1.6, 0.4] and [1, 61] fail. Both ends are
    // checked before either is stored, so the pair never ends up half updated.
    if (!(a >= 0 && a <= b && b <= limit)) return Fail(path, "must have 0 <= min <= max <= " + std::to_string(limit));
    lo = static_cast<T>(a);
    hi = static_cast<T>(b);
    return true;
  }
  bool TextList(const std::string& path, std::vector<std::string>& out) {
    const json* v = Find(path);
    if (!v) return true;
    if (!v->is_array()) return Fail(path, "must be a list of texts");
    std::vector<std::string> list;
    for (const auto& e : *v) {
      if (!e.is_string()) return Fail(path, "must be a list of texts");
      list.push_back(e.get<std::string>());
    }
    // The list is built aside, so a bad element leaves the old one in place, and a good list
    // replaces the old one instead of adding to it.
    out = std::move(list);
    return true;
  }
};

// Needs exactly `length` digits, in either letter case. The characters are taken as unsigned
// because isxdigit is undefined for negative values other than EOF.
bool IsHex(const std::string& s, std::size_t length) {
  if (s.size() != length) return false;
  for (unsigned char c : s)
    if (!std::isxdigit(c)) return false;
  return true;
}

// The optional tells "not read yet" from settings that happen to equal the defaults, so the file
// is tried only once.
struct SettingsHolder {
  std::optional<ServiceSettings> settings;
};

}  // namespace

bool ServiceSettings::LoadFile(const std::string& path, ServiceSettings& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text, path, out, error);
}

bool ServiceSettings::Parse(std::string_view jsonText, const std::string& fileLabel, ServiceSettings& out,
                            std::string& error) {
  const std::string& file = fileLabel;
  // The last argument turns exceptions off: a syntax error gives a discarded value, tested below.
  json root = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = fileLabel + ": not a JSON object";
    return false;
  }
  // Entries go into a copy, so a failure half way leaves the caller's settings as they were.
  ServiceSettings s = out;
  Reader r{root, file, {}};
  // The chain stops at the first bad entry, and that is the one the message names.
  bool ok = r.Text("storeUrl", s.storeUrl) && r.Text("appOpenAdUnitId", s.appOpenAdUnitId) &&
            r.Text("mediation.startupAppKey", s.startupAppKey) && r.Text("mediation.appKey", s.mediationAppKey) &&
            r.Bool("consent.test", s.consentTest) && r.TextList("consent.testDeviceIds", s.consentTestDeviceIds) &&
            r.Text("attribution.mobileAdsSource", s.mobileAdsRevenueSource) &&
            r.Text("attribution.mediationSource", s.mediationRevenueSource) &&
            r.Range("localAds.loadSeconds", s.localAds.loadSecondsMin, s.localAds.loadSecondsMax, 60) &&
            r.Float("localAds.interstitialSeconds", s.localAds.interstitialSeconds, 0, 120) &&
            r.Float("localAds.rewardedSeconds", s.localAds.rewardedSeconds, 0, 120) &&
            r.Float("localAds.appOpenSeconds", s.localAds.appOpenSeconds, 0, 120) &&
            r.Float("localAds.headlessCloseDelay", s.localAds.headlessCloseDelay, 0, 60) &&
            r.Float("localAds.appOpenLifetimeHours", s.localAds.appOpenLifetimeHours, 0, 1000) &&
            r.Text("localAds.network", s.localAds.network) &&
            r.Range("localAds.revenueUsd", s.localAds.revenueMinUsd, s.localAds.revenueMaxUsd, 100) &&
            r.Text("localConsent.region", s.localConsent.region) &&
            r.Float("localConsent.headlessAnswerSeconds", s.localConsent.headlessAnswerSeconds, 0, 600) &&
            r.Range("localRemoteConfig.fetchSeconds", s.localRemoteConfig.fetchSecondsMin,
                    s.localRemoteConfig.fetchSecondsMax, 60) &&
            r.Int("localRemoteConfig.throttleFetches", s.localRemoteConfig.throttleFetches, 1, 100000) &&
            r.Float("localRemoteConfig.throttleWindowSeconds", s.localRemoteConfig.throttleWindowSeconds, 0, 1e7);
  // An empty key means none was configured and skips the format check.
  if (ok && !s.startupAppKey.empty() && !IsHex(s.startupAppKey, 8))
    ok = r.Fail("mediation.startupAppKey", "must be 8 hexadecimal digits");
  if (ok && !s.mediationAppKey.empty() && !IsHex(s.mediationAppKey, 9))
    ok = r.Fail("mediation.appKey", "must be 9 hexadecimal digits");
  if (!ok) {
    error = r.error;
    return false;
  }
  out = std::move(s);
  return true;
}

// The reference points into the runtime's holder, so a later Set changes what it reads. If Set
// comes before the first call here, the file is not read at all.
const ServiceSettings& ServiceSettings::Of(engine::Runtime& rt) {
  auto& holder = rt.Service<SettingsHolder>();
  if (!holder.settings) {
    ServiceSettings s;
    if (!rt.contentDir().empty()) {
      const std::string path = (std::filesystem::path(rt.contentDir()) / kFile).string();
      std::string error;
      if (!LoadFile(path, s, error)) {
        rt.logger().error("services: {}; the services run with their built-in settings", error);
        s = ServiceSettings{};
      }
    }
    holder.settings = std::move(s);
  }
  return *holder.settings;
}

void ServiceSettings::Set(engine::Runtime& rt, ServiceSettings settings) {
  rt.Service<SettingsHolder>().settings = std::move(settings);
}

}  // namespace game
