/*
 * Cuts a text at each separator into views of the text, keeping empty pieces.
 */
#include "rings/skip_on_failure.h"

namespace tarnix {

std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find(separator, from);
    if (end == std::string_view::npos) break;
    parts.push_back(text.substr(from, end - from));
    from = end + separator.size();
  }
  // The piece after the last separator always counts: "a,b," gives three pieces.
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace tarnix
