// The pictures under assets/pictures/ are drawn by SDL_image's small SVG rasteriser, which skips
// what it does not know without a word: a picture that breaks its rules shows up blank or flat
// on screen, never as an error. These tests hold every file to what the rasteriser draws and
// check that the pictures the game loads by name are there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kf {
namespace {

namespace fs = std::filesystem;

// Checks SVG pictures by reading them as text, without drawing them. RuleBreaks blanks the
// comments, OpeningTags turns the rest into a list of tags, and CheckRoot, CheckElements and
// CheckReferences each append a sentence per broken rule to one shared list, so an empty list
// means the picture passes. Tags and references are compared by their offset in the text, so both
// must come from the same blanked copy. The tests try the rules on small strings first, then on
// the files under this folder, and last look for the files needed by number.
const fs::path kPictureRoot = fs::path(KEEPFALL_SOURCE_ASSET_DIR) / "pictures";

// SDL_image only takes a file for SVG when "<svg" lies within its first 4 KB.
constexpr std::size_t kSniffBytes = 4096;

// Compared with the whole tag name, so "text" does not cover "textPath" or "tspan" and each needs
// its own entry.
constexpr std::string_view kForbiddenElements[] = {
    "use", "text", "textPath", "tspan", "clipPath", "mask", "pattern", "image", "filter", "foreignObject", "script",
};

// Gradient geometry that the rasteriser reads in pixels unless it carries a '%' in box units.
constexpr std::string_view kGradientGeometry[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};

// The offset is where the tag's '<' stands, which CheckReferences compares with the position of a
// url(. The transparent std::less<> lets attributes be looked up by string_view without building a
// string.
struct Tag {
  std::string name;
  std::map<std::string, std::string, std::less<>> attributes;
  std::size_t offset = 0;
};

bool IsNameChar(char c) {
  // The cast matters: isalnum is undefined for negative values, which bytes of UTF-8 text can be
  // when char is signed. Counting ':' as part of a name keeps "xlink:href" in one piece.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

/// The text with every comment blanked out, so offsets still match the file.
std::string WithoutComments(std::string_view svg) {
  std::string text(svg);
  std::size_t at = 0;
  while ((at = text.find("<!--", at)) != std::string::npos) {
    // An unclosed comment is blanked to the end of the text. In a text of 20 characters find gives
    // npos, min picks 17, and adding 3 gives 20. The subtraction cannot wrap, because finding
    // "<!--" means there are at least four characters.
    const std::size_t end = std::min(text.find("-->", at), text.size() - 3) + 3;
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
    at = end;
  }
  return text;
}

/// Opening and empty tags in document order; declarations and closing tags are skipped.
std::vector<Tag> OpeningTags(std::string_view svg) {
  std::vector<Tag> tags;
  std::size_t at = 0;
  while ((at = svg.find('<', at)) != std::string_view::npos) {
    const std::size_t end = svg.find('>', at);
    // A '<' that is not closed ends the scan, and the tags found so far are still returned.
    if (end == std::string_view::npos) break;
    const std::string_view body = svg.substr(at + 1, end - at - 1);
    if (!body.empty() && body[0] != '/' && body[0] != '?' && body[0] != '!') {
      Tag tag;
      tag.offset = at;
      std::size_t i = 0;
      while (i < body.size() && IsNameChar(body[i])) ++i;
      tag.name = std::string(body.substr(0, i));
      // Reads one attribute per round. For width="96" it takes the name, steps over '=', remembers
      // the quote, stores 96 and moves past the closing quote. The '/' of an empty tag is skipped
      // with the other separators.
      while (i < body.size()) {
        while (i < body.size() && !IsNameChar(body[i])) ++i;
        const std::size_t name_start = i;
        while (i < body.size() && IsNameChar(body[i])) ++i;
        const std::string name(body.substr(name_start, i - name_start));
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        // A name without '=' is not recorded, and the scan goes on from where it stopped. At the
        // end of the tag the continue also ends the loop.
        if (i >= body.size() || body[i] != '=') continue;
        ++i;
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i >= body.size() || (body[i] != '"' && body[i] != '\'')) continue;
        const char quote = body[i++];
        // The value runs to the same kind of quote that opened it, so the other kind may appear
        // inside.
        const std::size_t value_end = body.find(quote, i);
        // Leaves only the attribute loop: the tag is still added, with the attributes read before
        // the open quote.
        if (value_end == std::string_view::npos) break;
        tag.attributes[name] = std::string(body.substr(i, value_end - i));
        i = value_end + 1;
      }
      tags.push_back(std::move(tag));
    }
    at = end + 1;
  }
  return tags;
}

// Reads a plain or "px" length: "96", " 96" and "96px" give a value, while empty text gives none.
std::optional<double> Number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.ends_with("px")) text.remove_suffix(2);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the whole text to be used is what refuses "100%": from_chars reads 100 and stops at
  // the '%'.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Accepts commas as well as spaces between numbers and stops at the first word that is not one.
// "0,0,96 96" gives four values, "0 0 96 x" only three, which CheckRoot then reports.
std::vector<double> Numbers(std::string_view text) {
  std::vector<double> values;
  std::string spaced(text);
  for (char& c : spaced) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(spaced);
  double value = 0;
  while (in >> value) values.push_back(value);
  return values;
}

void CheckRoot(const std::vector<Tag>& tags, std::vector<std::string>& breaks) {
  // An XML declaration may come before the root, since OpeningTags leaves it out. Without a root
  // the checks below have nothing to read, so this is the one break that returns early.
  if (tags.empty() || tags.front().name != "svg") {
    breaks.push_back("the document does not open with an <svg> element");
    return;
  }
  const Tag& root = tags.front();
  const auto view_box = root.attributes.find("viewBox");
  if (view_box == root.attributes.end() || Numbers(view_box->second).size() != 4) {
    breaks.push_back("the <svg> element has no viewBox of four numbers");
  }
  // Number refuses percentages, so a width of "100%" is reported just like a missing one.
  for (const char* size : {"width", "height"}) {
    const auto it = root.attributes.find(size);
    if (it == root.attributes.end() || !Number(it->second)) {
      breaks.push_back(std::string("the <svg> element has no ") + size + " in pixels");
    }
  }
}

void CheckElements(const std::vector<Tag>& tags, std::vector<std::string>& breaks) {
  for (const Tag& tag : tags) {
    for (std::string_view forbidden : kForbiddenElements) {
      if (tag.name == forbidden) breaks.push_back("uses the <" + tag.name + "> element, which is not drawn");
    }
    for (const auto& [name, value] : tag.attributes) {
      // A link counts as a break even when it points inside the same file, as "#a" does.
      if (name == "href" || name == "xlink:href") breaks.push_back("<" + tag.name + "> links to \"" + value + "\"");
    }
    const bool gradient = tag.name == "linearGradient" || tag.name == "radialGradient";
    const auto units = tag.attributes.find("gradientUnits");
    // Box units are the SVG default, so a gradient without gradientUnits is checked too. Only
    // userSpaceOnUse, where bare pixel numbers are meant, is let through.
    if (!gradient || (units != tag.attributes.end() && units->second == "userSpaceOnUse")) continue;
    for (std::string_view key : kGradientGeometry) {
      const auto it = tag.attributes.find(key);
      if (it == tag.attributes.end() || it->second.ends_with('%')) continue;
      const std::optional<double> value = Number(it->second);
      // Zero is the same place in pixels and in box units, so x2="0" passes. y2="1" is reported,
      // and so is text that is not a number.
      if (!value || *value != 0.0) {
        const auto id = tag.attributes.find("id");
        breaks.push_back("gradient " + (id == tag.attributes.end() ? std::string("?") : id->second) + " gives " +
                         std::string(key) + "=\"" + it->second + "\" in box units without '%'");
      }
    }
  }
}

/// Every url(#id) must name an id defined earlier in the file: the rasteriser resolves a
/// reference when it meets it, so a gradient defined later leaves the shape unpainted.
void CheckReferences(std::string_view svg, const std::vector<Tag>& tags, std::vector<std::string>& breaks) {
  std::map<std::string, std::size_t, std::less<>> defined_at;
  for (const Tag& tag : tags) {
    const auto id = tag.attributes.find("id");
    if (id == tag.attributes.end()) continue;
    // emplace keeps the first definition, so after a duplicate the order check below still
    // measures against the earliest one.
    if (!defined_at.emplace(id->second, tag.offset).second) breaks.push_back("id " + id->second + " is defined twice");
  }
  std::size_t at = 0;
  while ((at = svg.find("url(", at)) != std::string_view::npos) {
    const std::size_t close = svg.find(')', at);
    // The 4 is the length of "url(". Without a closing bracket the target is empty, which lacks
    // the '#' and is reported as pointing outside the file.
    const std::string_view target = svg.substr(at + 4, close == std::string_view::npos ? 0 : close - at - 4);
    if (!target.starts_with('#')) {
      breaks.push_back("url(" + std::string(target) + ") points outside the file");
    } else {
      const auto found = defined_at.find(target.substr(1));
      if (found == defined_at.end()) {
        breaks.push_back("url(" + std::string(target) + ") names an id that is not defined");
      } else if (found->second > at) {
        // The id exists, but its tag starts further on in the text than this reference does.
        breaks.push_back("url(" + std::string(target) + ") is used before it is defined");
      }
    }
    at += 4;
  }
}

/// What keeps `svg` from drawing as written; empty when it keeps every rule.
std::vector<std::string> RuleBreaks(std::string_view svg) {
  std::vector<std::string> breaks;
  const std::size_t svg_at = svg.find("<svg");
  // Searches the raw text, because comments take up bytes of the first 4 KB as well. All four
  // characters of "<svg" must fit, so it may start at 4092 at the latest.
  if (svg_at == std::string_view::npos || svg_at + 4 > kSniffBytes) {
    breaks.push_back("\"<svg\" is not within the first 4 KB");
  }
  // References are looked for in this copy too, so a url() inside a comment counts for nothing,
  // and the equal length keeps its offsets in step with the tags.
  const std::string text = WithoutComments(svg);
  const std::vector<Tag> tags = OpeningTags(text);
  CheckRoot(tags, breaks);
  CheckElements(tags, breaks);
  CheckReferences(text, tags, breaks);
  return breaks;
}

// Each sentence starts on its own indented line, so the result can follow a label directly. An
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// A file that cannot be opened comes back as empty text, which RuleBreaks reports as having no
// "<svg" and no root.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// --- the rules themselves, on small pictures written for each fault --------------------------

constexpr std::string_view kGoodPicture = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96px" viewBox="0 0 96 96">
  <!-- a comment may mention <use> or url(#nowhere) -->
  <style>.ink{stroke:#2b2145;stroke-width:6}</style>
  <defs>
    <linearGradient id="body" x1="0%" y1="0" x2="0%" y2="100%">
      <stop offset="0.5" stop-color="#fff"/><stop offset="100%" stop-color="#f90"/>
    </linearGradient>
    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="48" cy="48" r="40">
      <stop offset="0%" stop-color="#fff"/>
    </radialGradient>
  </defs>
  <g transform="translate(4 4)"><circle class="ink" cx="44" cy="44" r="40" fill="url(#body)"/></g>
  <rect x="0" y="0" width="96" height="96" style="fill:url(#glow)"/>
</svg>
)svg";

// The picture holds near misses that must pass: a forbidden element and a dangling url in a
// comment, a "px" height, bare zeros in a box-unit gradient, bare numbers under userSpaceOnUse,
// and a reference inside a style attribute.
TEST(PictureRules, APictureThatKeepsTheRulesPasses) {
  EXPECT_EQ(RuleBreaks(kGoodPicture), std::vector<std::string>{}) << Joined(RuleBreaks(kGoodPicture));
}

struct BrokenPicture {
  const char* fault;
  std::string svg;
  const char* expected;  // a part of the reported break
};

constexpr std::string_view kSmallRoot = R"svg(width="10" height="10" viewBox="0 0 10 10")svg";

// The default root keeps the rules, so a case that passes only the inside breaks nothing but what
// it puts there.
std::string Svg(std::string_view inside, std::string_view root_attributes = kSmallRoot) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + std::string(root_attributes) + ">" + std::string(inside) +
         "</svg>";
}

TEST(PictureRules, EachBrokenRuleIsReported) {
  // The long preamble is 4 + 4096 + 3 = 4103 characters of comment, which puts "<svg" past the
  // first 4096 bytes.
  const BrokenPicture cases[] = {
      {"a long preamble", "<!--" + std::string(kSniffBytes, ' ') + "-->" + Svg(""), "first 4 KB"},
      {"no svg at all", "<html></html>", "first 4 KB"},
      {"reused shapes", Svg(R"svg(<circle id="a" r="2"/><use href="#a"/>)svg"), "<use>"},
      {"text", Svg("<text>10</text>"), "<text>"},
      {"a clip path", Svg(R"svg(<clipPath id="c"><rect width="5" height="5"/></clipPath>)svg"), "<clipPath>"},
      {"a mask", Svg(R"svg(<mask id="m"/>)svg"), "<mask>"},
      {"a pattern", Svg(R"svg(<pattern id="p"/>)svg"), "<pattern>"},
      {"an embedded image", Svg(R"svg(<image width="4" height="4"/>)svg"), "<image>"},
      {"a filter", Svg(R"svg(<filter id="f"/>)svg"), "<filter>"},
      {"no viewBox", Svg("", R"svg(width="10" height="10")svg"), "viewBox"},
      {"a size in percent", Svg("", R"svg(width="100%" height="10" viewBox="0 0 10 10")svg"), "width in pixels"},
      {"an undefined gradient", Svg(R"svg(<rect width="5" height="5" fill="url(#missing)"/>)svg"), "not defined"},
      {"a gradient after its use",
       Svg(R"svg(<rect width="5" height="5" fill="url(#g)"/><defs><linearGradient id="g"/></defs>)svg"),
       "used before it is defined"},
      {"a gradient in another file", Svg(R"svg(<rect width="5" height="5" fill="url(other.svg#g)"/>)svg"),
       "outside the file"},
      {"a link to another file", Svg(R"svg(<linearGradient id="g" xlink:href="base.svg#g"/>)svg"), "links to"},
      {"a gradient in bare fractions", Svg(R"svg(<defs><linearGradient id="g" x2="0" y2="1"/></defs>)svg"), "y2=\"1\""},
      {"an id given twice", Svg(R"svg(<defs><linearGradient id="g"/><radialGradient id="g"/></defs>)svg"),
       "defined twice"},
  };
  for (const BrokenPicture& broken : cases) {
    SCOPED_TRACE(broken.fault);
    // One fault can break several rules: <use href="#a"/> is reported both as an element and as a
    // link. The breaks are therefore joined and searched for the expected part, not compared
    // whole.
    const std::string reported = Joined(RuleBreaks(broken.svg));
    EXPECT_NE(reported.find(broken.expected), std::string::npos) << "reported:" << reported;
  }
}

// --- the shipped pictures ---------------------------------------------------------------------

bool IsPictureName(const std::string& name) {
  // The slash is allowed because the name is a path relative to the picture root, such as
  // "weapons/2.svg". Capitals, spaces and underscores are refused.
  for (char c : name) {
    if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
          c == '/' || c == '.')) {
      return false;
    }
  }
  return name.ends_with(".svg");
}

TEST(Pictures, EveryShippedPictureKeepsTheRules) {
  // Stops here if the folder is missing, because the iterator below would throw.
  ASSERT_TRUE(fs::is_directory(kPictureRoot)) << kPictureRoot;
  // Without this an empty folder would pass, as the loop would have nothing to check.
  bool any = false;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kPictureRoot)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    any = true;
    // generic_string writes '/' on all platforms, the only separator IsPictureName accepts.
    const std::string name = fs::relative(entry.path(), kPictureRoot).generic_string();
    EXPECT_TRUE(IsPictureName(name)) << name << " is not named in lowercase with hyphens";
    const std::vector<std::string> breaks = RuleBreaks(ReadFile(entry.path()));
    EXPECT_TRUE(breaks.empty()) << name << ":" << Joined(breaks);
  }
  EXPECT_TRUE(any) << "no pictures under " << kPictureRoot;
}

// The size comes from the root's width and height, not from its viewBox, and there is none if
// either is missing or not in pixels.
std::optional<std::pair<double, double>> NaturalSize(const fs::path& path) {
  const std::vector<Tag> tags = OpeningTags(WithoutComments(ReadFile(path)));
  if (tags.empty() || tags.front().name != "svg") return std::nullopt;
  const auto& attributes = tags.front().attributes;
  const auto width = attributes.find("width");
  const auto height = attributes.find("height");
  if (width == attributes.end() || height == attributes.end()) return std::nullopt;
  const std::optional<double> w = Number(width->second);
  const std::optional<double> h = Number(height->second);
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

TEST(Pictures, TheGameFindsTheSwordsAndBackgroundsItAsksFor) {
  // Sword pictures follow the weapon index the levels give, 2 to 15.
  for (int index = 2; index <= 15; ++index) {
    const fs::path path = kPictureRoot / "weapons" / (std::to_string(index) + ".svg");
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }
  // Backgrounds 0 to 4 are the day themes, 5 is Halloween; each covers the whole portrait canvas.
  for (int index = 0; index <= 5; ++index) {
    const fs::path path = kPictureRoot / "bgs" / ("bg-" + std::to_string(index) + ".svg");
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    // An empty optional differs from any pair, so a picture without a readable size fails here as
    // well. Both numbers are exact as doubles, so plain equality is enough.
    EXPECT_EQ(NaturalSize(path), (std::pair{1080.0, 1920.0})) << path;
  }
}

}  // namespace
}  // namespace kf
