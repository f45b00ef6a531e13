/*
 * Turns an HTTP body into UTF-8 text. charset_label pulls the charset parameter out of a
 * Content-Type value, and iconv_name maps that label to an iconv encoding through a fixed table.
 * decode_body lets a byte-order mark override the label, then converts through iconv, putting a
 * replacement character in place of each undecodable unit. UTF-8 itself, and any encoding iconv
 * cannot open, go through text::decode_utf8 instead.
 */
#include "remote/charset.h"

#include "text/utf8.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace ravix::remote {

namespace {

// U+FFFD, the Unicode replacement character, encoded as UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The encodings we decode besides UTF-8, by iconv name, and the WHATWG labels
// that select them. A label missing here falls back to UTF-8, as an unknown
// label does in a browser.
struct Label {
  std::string_view label;
  const char* iconv_name;
};
// Every UTF-8 entry shares this one pointer, because decode_body checks for UTF-8 by comparing
// pointers, not text.
constexpr const char* kUtf8 = "UTF-8";
constexpr Label kLabels[] = {
    {"utf-8", kUtf8}, {"utf8", kUtf8}, {"unicode-1-1-utf-8", kUtf8}, {"unicode11utf8", kUtf8},
    {"unicode20utf8", kUtf8}, {"x-unicode20utf8", kUtf8},
    {"utf-16le", "UTF-16LE"}, {"utf-16", "UTF-16LE"}, {"unicode", "UTF-16LE"}, {"ucs-2", "UTF-16LE"},
    {"csunicode", "UTF-16LE"}, {"iso-10646-ucs-2", "UTF-16LE"}, {"unicodefeff", "UTF-16LE"},
    {"utf-16be", "UTF-16BE"}, {"unicodefffe", "UTF-16BE"},
    // Browsers read Latin-1 and ASCII labels as windows-1252.
    {"windows-1252", "WINDOWS-1252"}, {"cp1252", "WINDOWS-1252"}, {"x-cp1252", "WINDOWS-1252"},
    {"iso-8859-1", "WINDOWS-1252"}, {"iso8859-1", "WINDOWS-1252"}, {"iso88591", "WINDOWS-1252"},
    {"iso_8859-1", "WINDOWS-1252"}, {"iso_8859-1:1987", "WINDOWS-1252"}, {"latin1", "WINDOWS-1252"},
    {"l1", "WINDOWS-1252"}, {"cp819", "WINDOWS-1252"}, {"ibm819", "WINDOWS-1252"},
    {"csisolatin1", "WINDOWS-1252"}, {"iso-ir-100", "WINDOWS-1252"}, {"us-ascii", "WINDOWS-1252"},
    {"ascii", "WINDOWS-1252"}, {"ansi_x3.4-1968", "WINDOWS-1252"},
    {"iso-8859-2", "ISO-8859-2"}, {"latin2", "ISO-8859-2"}, {"l2", "ISO-8859-2"},
    {"iso-8859-5", "ISO-8859-5"}, {"cyrillic", "ISO-8859-5"},
    {"iso-8859-7", "ISO-8859-7"}, {"greek", "ISO-8859-7"},
    {"iso-8859-15", "ISO-8859-15"}, {"latin9", "ISO-8859-15"}, {"l9", "ISO-8859-15"},
    {"windows-1250", "WINDOWS-1250"}, {"cp1250", "WINDOWS-1250"},
    {"windows-1251", "WINDOWS-1251"}, {"cp1251", "WINDOWS-1251"},
    {"koi8-r", "KOI8-R"}, {"koi8", "KOI8-R"}, {"koi8-u", "KOI8-U"},
    {"shift_jis", "SHIFT_JIS"}, {"sjis", "SHIFT_JIS"}, {"ms_kanji", "SHIFT_JIS"},
    {"windows-31j", "SHIFT_JIS"}, {"euc-jp", "EUC-JP"}, {"euc-kr", "EUC-KR"},
    {"gbk", "GBK"}, {"gb2312", "GBK"}, {"gb18030", "GB18030"}, {"big5", "BIG5"},
};

const char* iconv_name(const std::optional<std::string>& label) {
  if (!label) return kUtf8;
  for (const Label& l : kLabels) {
    // An exact match, which works because charset_label has already trimmed and lower-cased the
    // label.
    if (l.label == *label) return l.iconv_name;
  }
  return kUtf8;
}

bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_ascii_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_ascii_space(s.back())) s.remove_suffix(1);
  return s;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Decodes through iconv; nothing when iconv does not know the encoding.
std::optional<std::string> decode_iconv(std::string_view in, const char* from, size_t unit) {
  iconv_t cd = iconv_open("UTF-8", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buffer[4096];
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    // iconv converts as much as fits in the buffer and advances src and dst; errno is saved at
    // once, before append can disturb it.
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    int err = errno;
    // Output converted before an error is kept, and the error is handled after it.
    out.append(buffer, static_cast<size_t>(dst - buffer));
    // E2BIG only means the buffer filled, so the loop drains it and continues.
    if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
    out.append(kReplacement);
    // Any error other than EILSEQ ends decoding after a single replacement.
    if (err != EILSEQ) break;  // EINVAL: a truncated sequence at the end
    // One unit is skipped per bad sequence: two bytes for UTF-16, one otherwise; min keeps an odd
    // trailing byte from stepping past the end.
    size_t skip = std::min(unit, src_left);
    src += skip;
    src_left -= skip;
    // Resets the converter's shift state so the skipped bytes leave no partial state behind.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::optional<std::string> charset_label(std::string_view content_type) {
  size_t pos = content_type.find(';');
  // Each pass looks at the parameter after the ';' at pos; the first charset parameter found wins.
  while (pos != std::string_view::npos) {
    std::string_view rest = content_type.substr(pos + 1);
    size_t next = rest.find(';');
    std::string_view param = trim(rest.substr(0, next));
    size_t eq = param.find('=');
    if (eq != std::string_view::npos && ascii_lower(trim(param.substr(0, eq))) == "charset") {
      std::string_view value = trim(param.substr(eq + 1));
      // Quotes are stripped only when both ends carry one. For example, `text/html;
      // Charset="ISO-8859-1"` yields the key "charset" and the value "iso-8859-1", which maps to
      // WINDOWS-1252.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return ascii_lower(trim(value));
    }
    // next is relative to rest, so it is shifted back to an offset in the whole content_type.
    pos = next == std::string_view::npos ? next : pos + 1 + next;
  }
  return std::nullopt;
}

std::string decode_body(std::string_view body, std::string_view content_type) {
  const char* encoding = iconv_name(charset_label(content_type));
  // A byte-order mark outranks the declared label and is removed before decoding.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") {
    encoding = kUtf8;
    body.remove_prefix(3);
  } else if (body.substr(0, 2) == "\xFE\xFF") {
    encoding = "UTF-16BE";
    body.remove_prefix(2);
  } else if (body.substr(0, 2) == "\xFF\xFE") {
    encoding = "UTF-16LE";
    body.remove_prefix(2);
  }
  // This is a pointer comparison; the UTF-16 names set from a mark are other literals, so they
  // take the iconv path.
  if (encoding != kUtf8) {
    size_t unit = std::string_view(encoding).starts_with("UTF-16") ? 2 : 1;
    // When iconv cannot open the encoding, the body falls through to the UTF-8 decode below.
    if (auto text = decode_iconv(body, encoding, unit)) return *text;
  }
  std::string text;
  text.reserve(body.size());
  text::decode_utf8(body, &text);
  return text;
}

}  // namespace ravix::remote
