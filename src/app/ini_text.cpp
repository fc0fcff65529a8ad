/*
 * Reads and edits INI text as QSettings reads it, keeping every untouched byte. IniText splits the
 * text into lines that keep their own line ends, classifies each as blank, comment, header, entry
 * or damaged, and records the section each line falls in. Value finds an entry and decodes its
 * text with DecodeIniValue; SetValue encodes with EncodeIniValue and either rewrites the entry in
 * place or inserts a new line. Text joins lines and ends back together, so an unedited file comes
 * out byte for byte.
 */
#include "app/ini_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/join_text.h"

namespace quillmere {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs count as blanks.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// QSettings keeps the keys of its "General" section outside any section.
std::string SectionOf(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  // Any case of "general" names the keys outside sections, "" here; other names keep their case.
  return lower == "general" ? std::string() : std::string(name);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A character given by its code (an escape) as UTF-8.
void AppendCode(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// What an escape letter after "\" stands for; 0 for letters that are not such escapes.
char EscapedCharacter(char letter) {
  constexpr std::array<std::pair<char, char>, 11> kEscapes{{{'a', '\a'},
                                                            {'b', '\b'},
                                                            {'f', '\f'},
                                                            {'n', '\n'},
                                                            {'r', '\r'},
                                                            {'t', '\t'},
                                                            {'v', '\v'},
                                                            {'"', '"'},
                                                            {'?', '?'},
                                                            {'\'', '\''},
                                                            {'\\', '\\'}}};
  for (const auto& [from, to] : kEscapes) {
    if (from == letter) return to;
  }
  return 0;
}

// The value's text as QSettings reads a text that is not a list; nullopt for its other kinds.
std::optional<std::string> TextOf(std::string value) {
  if (StartsWith(value, "@")) {
    // Only a value ending in ")" can be one of the wrapped kinds: "@String(ab)" gives "ab".
    if (value.back() == ')') {
      for (std::string_view prefix : {"@ByteArray(", "@String("}) {
        if (StartsWith(value, prefix)) {
          return value.substr(prefix.size(), value.size() - prefix.size() - 1);
        }
      }
      for (std::string_view prefix :
           {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid("}) {
        // These other wrapped kinds are not text.
        if (StartsWith(value, prefix)) return std::nullopt;
      }
    }
    // "@@x" gives "@x", undoing the doubled "@" of EncodeIniValue; any other "@" value is text as
    // it stands.
    if (StartsWith(value, "@@")) return value.substr(1);
  }
  return value;
}

}  // namespace

std::string EncodeIniValue(std::string_view value) {
  // QSettings doubles a leading "@", which would otherwise start a value of another kind.
  const std::string text = JoinText({StartsWith(value, "@") ? "@" : "", value});
  std::string encoded;
  bool needsQuotes = false;
  bool escapeNextIfHexDigit = false;  // after "\x.." a hex digit would join the escape
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  // Lowercase hex without padding: 0x01 becomes "\x1", 0x1B becomes "\x1b".
  const auto hexEscape = [&](unsigned char c) {
    encoded += "\\x";
    if (c >= 16) encoded += kHexDigits[c >> 4];
    encoded += kHexDigits[c & 0x0F];
  };
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // DecodeIniValue splits a list at an unquoted "," and ends the value at an unquoted ";".
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // The decoder reads every hex digit after "\x" and every octal digit after "\0", so each hex
    // digit that follows is escaped too, and the flag stays set across them: byte 0x01 then "ab"
    // gives "\x1\x61\x62".
    if (escapeNextIfHexDigit && HexValue(c) >= 0) {
      hexEscape(byte);
      continue;
    }
    escapeNextIfHexDigit = false;
    const char* named = nullptr;
    switch (c) {
      case '\0':
        encoded += "\\0";
        escapeNextIfHexDigit = true;
        continue;
      case '\a':
        named = "\\a";
        break;
      case '\b':
        named = "\\b";
        break;
      case '\f':
        named = "\\f";
        break;
      case '\n':
        named = "\\n";
        break;
      case '\r':
        named = "\\r";
        break;
      case '\t':
        named = "\\t";
        break;
      case '\v':
        named = "\\v";
        break;
      case '"':
        named = "\\\"";
        break;
      case '\\':
        named = "\\\\";
        break;
      default:
        break;
    }
    if (named != nullptr) {
      encoded += named;
    } else if (byte <= 0x1F) {
      hexEscape(byte);
      escapeNextIfHexDigit = true;
    } else {
      encoded += c;
    }
  }
  // The decoder drops unquoted blanks at either end, so a value with a leading or trailing space
  // is written between double quotes.
  if (needsQuotes || (!encoded.empty() && (encoded.front() == ' ' || encoded.back() == ' '))) {
    encoded = JoinText({"\"", encoded, "\""});
  }
  return encoded;
}

std::optional<std::string> DecodeIniValue(std::string_view encoded) {
  std::vector<std::string> items;
  std::string current;
  bool isList = false;
  bool inQuotes = false;
  bool currentQuoted = false;  // a quoted item keeps its blanks
  std::size_t keep = 0;        // blanks before this length of `current` are never cut
  std::size_t i = 0;
  // Skipped blanks never reach current; setting keep protects what is already in it, such as text
  // that closed a quote, from the trailing-blank cut.
  const auto skipBlanks = [&] {
    while (i < encoded.size() && IsBlank(encoded[i])) ++i;
    keep = current.size();
  };
  const auto cutTrailingBlanks = [&] {
    if (currentQuoted) return;
    while (current.size() > keep && IsBlank(current.back())) current.pop_back();
  };
  skipBlanks();
  while (i < encoded.size()) {
    const char c = encoded[i++];
    if (c == '\\') {
      // A "\" at the very end is dropped.
      if (i >= encoded.size()) break;
      const char letter = encoded[i++];
      if (const char escaped = EscapedCharacter(letter); escaped != 0) {
        current += escaped;
      } else if (letter == 'x') {
        std::uint32_t code = 0;
        int digits = 0;
        // Takes every hex digit that follows, keeping the last 16 bits: "\x41" gives "A"; "\x"
        // alone adds nothing.
        for (; i < encoded.size() && HexValue(encoded[i]) >= 0; ++i, ++digits) {
          code = ((code << 4) | static_cast<std::uint32_t>(HexValue(encoded[i]))) & 0xFFFF;
        }
        if (digits > 0) AppendCode(current, code);
      } else if (letter >= '0' && letter <= '7') {
        std::uint32_t code = static_cast<std::uint32_t>(letter - '0');
        // "\101" is octal for "A"; a digit 8 or 9 ends the code.
        for (; i < encoded.size() && encoded[i] >= '0' && encoded[i] <= '7'; ++i) {
          code = ((code << 3) | static_cast<std::uint32_t>(encoded[i] - '0')) & 0xFFFF;
        }
        AppendCode(current, code);
      }
      // An escaped blank belongs to the value: "a\t" keeps its tab, because trailing blanks are
      // cut only past keep. A "\" before any other letter, such as "\q", adds nothing.
      keep = current.size();
    } else if (c == '"') {
      // Quotes can open and close anywhere in an item, and any quote marks the whole item so its
      // trailing blanks stay: a"b c"d reads as ab cd.
      currentQuoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) skipBlanks();
    } else if (c == ',' && !inQuotes) {
      cutTrailingBlanks();
      isList = true;
      items.push_back(std::move(current));
      current.clear();
      currentQuoted = false;
      skipBlanks();
    } else if (c == ';' && !inQuotes) {
      break;  // a comment runs to the end of the line
    } else {
      current += c;
    }
  }
  cutTrailingBlanks();
  // A single value goes through TextOf; list items are joined with "," and not unwrapped: "a , b"
  // gives "a,b".
  if (!isList) return TextOf(std::move(current));
  items.push_back(std::move(current));
  std::string joined;
  for (std::size_t item = 0; item < items.size(); ++item) {
    if (item > 0) joined += ',';
    joined += items[item];
  }
  return joined;
}

IniText::IniText(std::string_view text) {
  if (StartsWith(text, kByteOrderMark)) {
    byteOrderMark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  std::string section;
  while (!text.empty()) {
    // Each line keeps its own ending, "\r\n", "\r" or "\n": "a\r\nb" gives "a" with "\r\n" and "b"
    // with no ending.
    const std::size_t stop = text.find_first_of("\r\n");
    const std::string_view end =
        stop == std::string_view::npos
            ? std::string_view()
            : text.substr(stop, text.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
    Line line = Classify(std::string(text.substr(0, stop)), std::string(end), section);
    // Lines after a header, comments and blanks included, carry its section until the next header.
    section = line.section;
    lines_.push_back(std::move(line));
    text.remove_prefix(stop == std::string_view::npos ? text.size() : stop + end.size());
  }
}

IniText::Line IniText::Classify(std::string text, std::string end, const std::string& section) {
  // A line stays damaged unless it is blank, a comment, a header, or has a non-empty key before
  // its first "=".
  Line line{Kind::kDamaged, std::move(text), std::move(end), section, {}, false};
  const std::string_view content = Trimmed(line.text);
  if (content.empty()) {
    line.kind = Kind::kBlank;
  } else if (content.front() == ';' || content.front() == '#') {
    line.kind = Kind::kComment;
  } else if (content.front() == '[') {
    // A header without its "]" is damaged, but opens its section all the same, as QSettings
    // reads it.
    const std::size_t close = content.find(']');
    line.kind = close == std::string_view::npos ? Kind::kDamaged : Kind::kSection;
    line.header = true;
    // The name between the brackets, trimmed: "[ Print ]" gives "Print".
    line.key = std::string(Trimmed(
        content.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    line.section = SectionOf(line.key);
  } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
    line.key = std::string(Trimmed(content.substr(0, equals)));
    if (!line.key.empty()) line.kind = Kind::kEntry;
  }
  return line;
}

bool IniText::HasDamagedLines() const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [](const Line& line) { return line.kind == Kind::kDamaged; });
}

int IniText::FindEntry(std::string_view section, std::string_view key) const {
  // Searched from the end, so of duplicate keys the last one is read and edited.
  for (int index = static_cast<int>(lines_.size()) - 1; index >= 0; --index) {
    const Line& line = lines_[static_cast<std::size_t>(index)];
    if (line.kind == Kind::kEntry && line.section == section && line.key == key) return index;
  }
  return -1;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const int index = FindEntry(section, key);
  if (index < 0) return std::nullopt;
  const std::string& text = lines_[static_cast<std::size_t>(index)].text;
  // The text after the first "=", leading blanks and all; the decoder skips them.
  return DecodeIniValue(std::string_view(text).substr(text.find('=') + 1));
}

// New lines take the first line end in the text, so a file of "\r\n" lines stays one.
std::string IniText::NewLineEnd() const {
  for (const Line& line : lines_) {
    if (!line.end.empty()) return line.end;
  }
  return "\n";
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string encoded = EncodeIniValue(value);
  if (const int index = FindEntry(section, key); index >= 0) {
    // The key and the blanks around "=" stay as they were.
    std::string& text = lines_[static_cast<std::size_t>(index)].text;
    std::size_t start = text.find('=') + 1;
    while (start < text.size() && IsBlank(text[start])) ++start;
    // Whatever followed the old value on the line, a comment included, is replaced.
    text = text.substr(0, start) + encoded;
    return;
  }
  const std::string end = NewLineEnd();
  Line entry{
      Kind::kEntry, JoinText({key, "=", encoded}), end, std::string(section), std::string(key),
      false};
  // After the section's last key, or its header when it has none.
  int anchor = -1;
  for (int index = 0; index < static_cast<int>(lines_.size()); ++index) {
    const Line& line = lines_[static_cast<std::size_t>(index)];
    // Every line carries a section, so a comment or blank after the section's last key is no
    // anchor and the new key goes before it.
    if (line.section == section && (line.kind == Kind::kEntry || line.header)) anchor = index;
  }
  // Lines before the first header belong to the section "", so a key of that section with no line
  // yet goes first.
  if (anchor < 0 && section.empty()) {
    lines_.insert(lines_.begin(), std::move(entry));
    return;
  }
  if (anchor >= 0) {
    Line& before = lines_[static_cast<std::size_t>(anchor)];
    // The anchor may be the last line with no ending; giving it one keeps the new entry on a line
    // of its own.
    if (before.end.empty()) before.end = end;
    lines_.insert(lines_.begin() + anchor + 1, std::move(entry));
    return;
  }
  // A new section goes at the end, after a blank line unless the text already ends with one.
  if (!lines_.empty()) {
    if (lines_.back().end.empty()) lines_.back().end = end;
    if (lines_.back().kind != Kind::kBlank) {
      lines_.push_back({Kind::kBlank, "", end, lines_.back().section, {}, false});
    }
  }
  lines_.push_back({Kind::kSection, JoinText({"[", section, "]"}), end, std::string(section),
                    std::string(section), true});
  lines_.push_back(std::move(entry));
}

void IniText::Remove(std::string_view section, std::string_view key) {
  // Every duplicate of the key goes, not only the last one FindEntry would find.
  std::erase_if(lines_, [&](const Line& line) {
    return line.kind == Kind::kEntry && line.section == section && line.key == key;
  });
}

IniText IniText::Repaired() const {
  // Copies the rest, the byte-order mark flag included, and keeps every line but the damaged ones;
  // a header missing its "]" is kept and rewritten, so "[Print" becomes "[Print]".
  IniText repaired = *this;
  std::vector<Line> kept;
  for (Line line : lines_) {
    if (line.kind == Kind::kDamaged) {
      if (!line.header) continue;
      line.kind = Kind::kSection;
      line.text = JoinText({"[", line.key, "]"});
    }
    kept.push_back(std::move(line));
  }
  repaired.lines_ = std::move(kept);
  return repaired;
}

std::string IniText::Text() const {
  // A reader takes the bytes of a byte-order mark at the very start of the text as the mark and
  // drops them. A line that begins with those bytes and comes first only after the lines before
  // it were removed would lose them, and its key or its meaning with them; a mark in front keeps
  // the line as it is. Unedited text never starts so without a mark of its own, so it is written
  // back byte for byte.
  const bool firstLineLooksLikeMark =
      !lines_.empty() && StartsWith(lines_.front().text, kByteOrderMark);
  std::string text =
      byteOrderMark_ || firstLineLooksLikeMark ? std::string(kByteOrderMark) : std::string();
  for (const Line& line : lines_) text += line.text + line.end;
  return text;
}

}  // namespace quillmere
