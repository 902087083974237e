/*
 * Finds a picture's size from the first bytes of its file, without decoding the image. A lookup
 * goes from PictureSizes::Current to SizeOf, which answers from its cache or calls Read; Read
 * resolves the path, loads the head of the file and hands it to the SVG or PNG parser. The parsers
 * and their helpers report failure as an empty optional, and only Read logs it. The SVG helpers
 * return views into the loaded text, so that text must outlive them.
 */
#include "engine/ui/picture_sizes.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/log/log.h"

namespace kf {
namespace {

// The root element comes first in every SVG we ship; this much text always holds it.
constexpr std::streamsize kSvgHeadBytes = 16 * 1024;
// Signature 8, chunk length 4, chunk type 4, width 4 and height 4 bytes.
constexpr std::streamsize kPngHeadBytes = 24;

// Shared by Current and Install. Being a local static, it is built on first use, whatever the
// order in which other statics start up.
std::shared_ptr<PictureSizes>& Installed() {
  static std::shared_ptr<PictureSizes> installed;
  return installed;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Removes what it reads from the front of `text`, so repeated calls walk a list such as "0 0 300
// 150". The plus sign is dropped by hand because std::from_chars does not accept one.
std::optional<float> ParseNumber(std::string_view& text) {
  while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return std::nullopt;
  text.remove_prefix(size_t(end - text.data()));
  return value;
}

/// An absolute SVG length in user units (px); relative ones (%, em) are not sizes of their own.
std::optional<float> ParseLength(std::string_view text) {
  // After this call `text` holds just the unit: "12pt" leaves "pt" and gives 12 * 4/3 = 16, while
  // "50%" leaves "%", which matches no unit and gives nothing.
  const std::optional<float> number = ParseNumber(text);
  if (!number || *number <= 0.0f) return std::nullopt;
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  struct Unit {
    std::string_view name;
    float pixels;
  };
  // Based on 96 pixels to the inch, which is 72 points, 6 picas or 25.4 mm. The empty name covers
  // a bare number.
  static constexpr std::array<Unit, 7> kUnits{{{"", 1.0f}, {"px", 1.0f}, {"pt", 4.0f / 3.0f}, {"pc", 16.0f},
                                               {"mm", 96.0f / 25.4f}, {"cm", 96.0f / 2.54f}, {"in", 96.0f}}};
  for (const Unit& unit : kUnits)
    if (text == unit.name) return *number * unit.pixels;
  return std::nullopt;
}

std::optional<Vec2> ParseViewBoxSize(std::string_view text) {
  // The first two values are the origin; they must parse but do not affect the size.
  std::array<float, 4> values{};
  for (float& value : values) {
    const std::optional<float> number = ParseNumber(text);
    if (!number) return std::nullopt;
    value = *number;
  }
  if (values[2] <= 0.0f || values[3] <= 0.0f) return std::nullopt;
  return Vec2{values[2], values[3]};
}

/// The attributes text of the document's root element when it is <svg>.
std::optional<std::string_view> RootSvgAttributes(std::string_view document) {
  size_t at = 0;
  while ((at = document.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = document.substr(at);
    // Must come before the "<!" test, because a comment may hold '>' characters and ends only at
    // "-->".
    if (rest.starts_with("<!--")) {
      const size_t end = document.find("-->", at + 4);
      if (end == std::string_view::npos) return std::nullopt;
      at = end + 3;
      continue;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      at = document.find('>', at);
      if (at == std::string_view::npos) return std::nullopt;
      continue;
    }
    // The character after "<svg" is checked so that a longer element name is not taken for it. Any
    // other root element ends the search, so an <svg> nested deeper is not used.
    if (!rest.starts_with("<svg") || rest.size() < 5 || !(IsSpace(rest[4]) || rest[4] == '>' || rest[4] == '/'))
      return std::nullopt;
    const size_t end = rest.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    return rest.substr(4, end - 4);
  }
  return std::nullopt;
}

/// The value of attribute `name` in an element's attribute text.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
  size_t i = 0;
  const auto skipSpace = [&] {
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
  };
  while (i < attributes.size()) {
    skipSpace();
    const size_t nameStart = i;
    while (i < attributes.size() && !IsSpace(attributes[i]) && attributes[i] != '=') ++i;
    const std::string_view attributeName = attributes.substr(nameStart, i - nameStart);
    skipSpace();
    // A name without a value is skipped, such as the "/" that closes an empty element.
    if (i >= attributes.size() || attributes[i] != '=') {
      if (i == nameStart) ++i;
      continue;
    }
    ++i;
    skipSpace();
    if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) return std::nullopt;
    const char quote = attributes[i];
    const size_t valueEnd = attributes.find(quote, i + 1);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    // Whole names are compared, so "stroke-width" does not answer for "width". Other values are
    // jumped over quote to quote, so text inside them is never read as a name.
    if (attributeName == name) return attributes.substr(i + 1, valueEnd - i - 1);
    i = valueEnd + 1;
  }
  return std::nullopt;
}

// The caller must make sure that four bytes exist at `at`. The uint8_t cast stops bytes above 0x7f
// from being sign-extended where char is signed. Bytes 00 00 01 2C give 300.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | uint8_t(bytes[at + i]);
  return value;
}

std::string ReadHead(const std::filesystem::path& path, std::streamsize bytes) {
  std::ifstream file(path, std::ios::binary);
  std::string head(size_t(bytes), '\0');
  file.read(head.data(), bytes);
  // Reading a file shorter than `bytes` sets the fail state, and gcount then tells how much
  // arrived. A file that did not open gives an empty string, which both parsers reject.
  head.resize(size_t(file ? bytes : file.gcount()));
  return head;
}

}  // namespace

// The reference lasts only as long as something owns the service, so do not keep it across a call
// to Install. After a null install, the next call here builds a new default with an empty cache.
PictureSizes& PictureSizes::Current() {
  std::shared_ptr<PictureSizes>& installed = Installed();
  if (!installed) installed = std::make_shared<AssetPictureSizes>(Assets(Assets::DefaultRoots()));
  return *installed;
}

std::shared_ptr<PictureSizes> PictureSizes::Install(std::shared_ptr<PictureSizes> sizes) {
  return std::exchange(Installed(), std::move(sizes));
}

// Failures are cached as well, which keeps the error to one log line per name; a file added later
// under that name is not noticed. A string is built only on a miss.
std::optional<Vec2> AssetPictureSizes::SizeOf(std::string_view picture) {
  if (const auto known = known_.find(picture); known != known_.end()) return known->second;
  return known_.emplace(std::string(picture), Read(picture)).first->second;
}

std::optional<Vec2> AssetPictureSizes::Read(std::string_view picture) const {
  const std::string name = "pictures/" + std::string(picture);
  const std::optional<std::filesystem::path> path = assets_.Resolve(name, {".svg", ".png"});
  if (!path) {
    Log::Error(Concat("Missing picture: ", name, " (no .svg or .png under the asset roots)"));
    return std::nullopt;
  }
  const bool isPng = path->extension() == ".png";
  const std::string head = ReadHead(*path, isPng ? kPngHeadBytes : kSvgHeadBytes);
  std::optional<Vec2> size = isPng ? ParsePngSize(head) : ParseSvgSize(head);
  if (!size) Log::Error(Concat("Unreadable picture: ", path->string(), " (no size in its header)"));
  return size;
}

// A relative width such as "100%" counts as absent. With width 100 and a viewBox of 200 by 50, the
// height becomes 100 * 50 / 200 = 25.
std::optional<Vec2> ParseSvgSize(std::string_view document) {
  const std::optional<std::string_view> root = RootSvgAttributes(document);
  if (!root) return std::nullopt;
  const auto length = [&](std::string_view name) -> std::optional<float> {
    const std::optional<std::string_view> value = Attribute(*root, name);
    return value ? ParseLength(*value) : std::nullopt;
  };
  const std::optional<float> width = length("width");
  const std::optional<float> height = length("height");
  // The viewBox is not consulted when both lengths are present, so a broken one does no harm then.
  if (width && height) return Vec2{*width, *height};
  const std::optional<std::string_view> viewBoxText = Attribute(*root, "viewBox");
  const std::optional<Vec2> viewBox = viewBoxText ? ParseViewBoxSize(*viewBoxText) : std::nullopt;
  if (!viewBox) return std::nullopt;
  if (width) return Vec2{*width, *width * viewBox->y / viewBox->x};
  if (height) return Vec2{*height * viewBox->x / viewBox->y, *height};
  return viewBox;
}

std::optional<Vec2> ParsePngSize(std::string_view header) {
  static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  // The length test has to come first: substr throws when it starts past the end, and the reads
  // below reach byte 23.
  if (header.size() < size_t(kPngHeadBytes) || !header.starts_with(kSignature) || header.substr(12, 4) != "IHDR")
    return std::nullopt;
  const uint32_t width = BigEndian32(header, 16);
  const uint32_t height = BigEndian32(header, 20);
  // PNG limits both dimensions to 2^31 - 1 and forbids zero.
  if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
  return Vec2{float(width), float(height)};
}

}  // namespace kf
