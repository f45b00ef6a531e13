#include "text/js_regex_pattern.h"

namespace ravix::text {

namespace {

// PCRE2's classes under UCP (10.42): \d is Nd; \w is letters, numbers and
// the underscore; \s is the separators and the ASCII spacing controls; \h
// is the horizontal spaces (Zs, tab and U+180E).
constexpr std::string_view kDigit = "\\p{Nd}";
constexpr std::string_view kWord = "\\p{L}\\p{N}_";
constexpr std::string_view kSpace = "\\t\\n\\v\\f\\r\\p{Z}";
constexpr std::string_view kHSpace = "\\t\\p{Zs}\\u180E";

bool is_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters that stay escaped in a `u` pattern; any other escaped
// punctuation is written as itself (identity escapes are errors there).
bool js_syntax(char c, bool in_class) {
  return std::string_view("^$\\.*+?()[]{}|/").find(c) != std::string_view::npos || (in_class && c == '-');
}

}  // namespace

JsPattern js_regex_pattern(std::string_view p) {
  JsPattern out;
  std::string& js = out.source;
  auto refuse = [&](std::string why) {
    out.source.clear();
    out.error = std::move(why);
    return out;
  };
  bool extended = false;
  if (p.starts_with("(?x)")) {
    extended = true;
    p.remove_prefix(4);
  }
  bool in_class = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '\\') {
      if (i + 1 >= p.size()) return refuse("pattern ends with a backslash");
      const char e = p[++i];
      auto set = [&](std::string_view members, bool negated) {
        if (in_class && negated) return false;
        if (in_class) {
          js += members;
        } else {
          js += negated ? "[^" : "[";
          js += members;
          js += ']';
        }
        return true;
      };
      bool ok = true;
      switch (e) {
        case 'd': js += kDigit; break;
        case 'D': js += "\\P{Nd}"; break;
        case 'w': ok = set(kWord, false); break;
        case 'W': ok = set(kWord, true); break;
        case 's': ok = set(kSpace, false); break;
        case 'S': ok = set(kSpace, true); break;
        case 'h': ok = set(kHSpace, false); break;
        case 'H': ok = set(kHSpace, true); break;
        case 'b':
        case 'B': {
          if (in_class) return refuse("\\b inside a class");
          const std::string w = "[" + std::string(kWord) + "]";
          js += e == 'b' ? "(?:(?<=" + w + ")(?!" + w + ")|(?<!" + w + ")(?=" + w + "))"
                         : "(?:(?<=" + w + ")(?=" + w + ")|(?<!" + w + ")(?!" + w + "))";
          break;
        }
        case 'A': js += '^'; break;
        case 'z': js += '$'; break;
        case 'Z': js += "(?=\\n?$)"; break;
        case 'x': {
          // \xhh or \x{h…}: written as \u{…}, which a `u` pattern reads
          // inside and outside classes alike.
          std::string hex;
          if (i + 1 < p.size() && p[i + 1] == '{') {
            const size_t close = p.find('}', i + 2);
            if (close == std::string_view::npos) return refuse("unterminated \\x{");
            hex = std::string(p.substr(i + 2, close - i - 2));
            i = close;
          } else {
            while (hex.size() < 2 && i + 1 < p.size() && is_hex(p[i + 1])) hex += p[++i];
          }
          if (hex.empty()) hex = "0";
          for (char h : hex)
            if (!is_hex(h)) return refuse("bad \\x escape");
          js += "\\u{" + hex + "}";
          break;
        }
        case 'p':
        case 'P': {
          const size_t close = p.find('}', i);
          if (i + 1 >= p.size() || p[i + 1] != '{' || close == std::string_view::npos)
            return refuse("property without braces");
          js += '\\';
          js += p.substr(i, close - i + 1);
          i = close;
          break;
        }
        case 't': case 'n': case 'r': case 'f': case 'v':
          js += '\\';
          js += e;
          break;
        default:
          if (e >= '1' && e <= '9' && !in_class) {
            js += '\\';
            js += e;
          } else if (is_alnum(e)) {
            return refuse(std::string("unsupported escape \\") + e);
          } else if (js_syntax(e, in_class)) {
            js += '\\';
            js += e;
          } else {
            js += e;  // an escaped space, quote, colon… is the character itself
          }
      }
      if (!ok) return refuse(std::string("negated class \\") + e + " inside a class");
      continue;
    }
    if (in_class) {
      if (c == ']') in_class = false;
      js += c;
      continue;
    }
    if (extended && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')) continue;
    if (extended && c == '#') {
      while (i < p.size() && p[i] != '\n') ++i;
      continue;
    }
    if (c == '[') {
      in_class = true;
      js += c;
      if (i + 1 < p.size() && p[i + 1] == '^') js += p[++i];
      // A ']' first in a class is a member in PCRE2, the end of an empty
      // class in JavaScript.
      if (i + 1 < p.size() && p[i + 1] == ']') {
        js += "\\]";
        ++i;
      }
      if (p.substr(i + 1).starts_with("[:")) return refuse("POSIX classes are not supported");
      continue;
    }
    if (c == '(' && i + 1 < p.size() && p[i + 1] == '?') {
      const std::string_view rest = p.substr(i + 2);
      if (rest.starts_with(":") || rest.starts_with("=") || rest.starts_with("!") || rest.starts_with("<=") ||
          rest.starts_with("<!") || (rest.starts_with("<") && rest.size() > 1 && is_alnum(rest[1]))) {
        js += "(?";
        ++i;
        continue;
      }
      return refuse("unsupported group (?" + std::string(rest.substr(0, 2)));
    }
    if (c == '{') {
      // A brace that starts no quantifier is a literal in PCRE2, an error in
      // a `u` pattern.
      size_t j = i + 1;
      while (j < p.size() && ((p[j] >= '0' && p[j] <= '9') || p[j] == ',')) ++j;
      const bool quantifier = j < p.size() && p[j] == '}' && j > i + 1 && p[i + 1] != ',';
      if (quantifier) {
        js += p.substr(i, j - i + 1);
        i = j;
      } else {
        js += "\\{";
      }
      continue;
    }
    if (c == '}') {
      // Quantifiers are copied whole above: this one is a literal.
      js += "\\}";
      continue;
    }
    js += c;
  }
  if (in_class) return refuse("unterminated class");
  return out;
}

}  // namespace ravix::text
