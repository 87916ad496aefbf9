/*
 * Loads all content, returning 0, or 3 after writing the loader's error to err.
 */
#include "profile/CheckContent.h"

#include "profile/ContentLoader.h"

namespace game {

int CheckContent(const std::string& contentDir, std::ostream& err) {
  std::string error;
  if (ContentLoader::LoadAll(contentDir, error)) return 0;
  err << error << '\n';
  return 3;
}

}  // namespace game
