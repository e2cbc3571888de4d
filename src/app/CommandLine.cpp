/*
 * Turns the program's arguments and a few environment variables into an AppOptions, or into one
 * error text. Environment values are laid in first and the arguments are read over them from left
 * to right, so an argument beats the environment and a repeated option keeps its last value. Both
 * addresses and the reply limit are checked after the loop, wherever they came from; the seed,
 * language and seconds are checked as they are read. HostOf serves those address checks and also
 * IsLoopback.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool HasWebScheme(std::string_view url) {
  std::string lower = Lower(url.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

std::string CommandLine::HostOf(std::string_view url) {
  if (!HasWebScheme(url)) return {};
  std::string_view rest = url.substr(url.find("://") + 3);
  // The path, query and fragment go first, so an '@' or ':' inside them cannot be mistaken for
  // part of the host. "me@Host:81/x@y" becomes "me@Host:81", then "Host:81", and ends as "host".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    // A bracketed IPv6 host holds colons itself, so it must not reach the port cut below. For
    // "[::1]:80" the bracket closes at index 4 and the three characters from index 1 give "::1".
    // Without a closing bracket there is no host.
    return close == std::string_view::npos ? std::string() : std::string(rest.substr(1, close - 1));
  }
  return Lower(rest.substr(0, rest.find(':')));
}

bool CommandLine::IsLoopback(std::string_view url) {
  std::string host = HostOf(url);
  if (host == "localhost" || host == "::1") return true;
  // The prefix alone proves nothing, since a name can also begin with "127."; the loop below
  // demands numbers.
  if (host.rfind("127.", 0) != 0) return false;
  // Four decimal parts, each 0..255.
  int parts = 0;
  size_t pos = 0;
  // The bound includes size() so that a trailing dot yields one more, empty part, which is
  // refused. With '<', "127.0.0.1." would leave the loop with four good parts and pass.
  while (pos <= host.size()) {
    size_t dot = host.find('.', pos);
    std::string_view part = std::string_view(host).substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    int value = -1;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end pointer must reach the end of the part, otherwise "1x" would count as 1.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255) return false;
    ++parts;
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  return parts == 4;
}

std::optional<int> CommandLine::LanguageCode(std::string_view code) {
  // Keys are lower case with '-', the form the input is brought to first: "zh_TW" becomes "zh-tw"
  // and gives 3. The language list in Usage is written by hand and has to follow this table.
  static constexpr std::pair<const char*, int> kCodes[] = {
      {"en", 1}, {"kr", 2}, {"ko", 2}, {"tc", 3}, {"zh-tw", 3}, {"sc", 4}, {"zh-cn", 4},
      {"jp", 5}, {"ja", 5}, {"de", 6}, {"ru", 7},
  };
  std::string lower = Lower(code);
  for (char& c : lower) {
    if (c == '_') c = '-';
  }
  for (auto [name, number] : kCodes) {
    if (lower == name) return number;
  }
  return std::nullopt;
}

std::string CommandLine::Usage() {
  return "usage: tavrinhold [options]\n"
         "  --server URL       game server base address, ending in '/' (default\n"
         "                     " + std::string(AppOptions::DEFAULT_SERVER) + "; env TAVRIN_SERVER)\n"
         "  --cdn FORMAT       spec file address with {0} for the version (env TAVRIN_CDN)\n"
         "  --data-dir DIR     preferences and device id (env TAVRIN_DATA_DIR; default\n"
         "                     $XDG_DATA_HOME/tavrinhold)\n"
         "  --lang CODE        starting language: EN KR TC SC JP DE RU (or en ko zh-TW zh-CN ja de ru)\n"
         "  --headless         no window, even where there is a display\n"
         "  --seconds S        run headless for S seconds\n"
         "  --screenshots DIR  folder for the script's screenshots\n"
         "  --script FILE      run the steps of FILE (wait, waitfor, click, type, back,\n"
         "                     screenshot, quit); exits non-zero when a step fails\n"
         "  --ca-file F        extra certificate authorities (PEM) trusted for TLS\n"
         "  --seed N           seed the random streams: with a script and the headless clock a\n"
         "                     battle plays the same way every run\n"
         "  --battle-trace F   write what the battle decides (hits, kills, rewards) to F\n"
         "  --max-reply-mb MB  largest reply accepted, the spec file included (default 32;\n"
         "                     env TAVRIN_MAX_REPLY_MB)\n"
         "  --help             this text\n"
         "The platform sign-in stand-in answers as TAVRIN_SIGNIN says: accept, accept:ID[:NAME],\n"
         "refuse or silent (default accept).\n";
}

std::optional<AppOptions> CommandLine::Parse(const std::vector<std::string>& args, const Environment& env,
                                             std::string& error) {
  AppOptions options;
  // An empty variable counts as unset and leaves the field's default. The text is copied into the
  // field at once, so the pointer from env is not kept.
  auto fromEnv = [&](const char* name, std::string& field) {
    const char* value = env ? env(name) : nullptr;
    if (value && *value) field = value;
  };
  fromEnv("TAVRIN_SERVER", options.server);
  fromEnv("TAVRIN_CDN", options.cdn);
  fromEnv("TAVRIN_DATA_DIR", options.dataDir);
  fromEnv("TAVRIN_SIGNIN", options.signIn);
  std::string maxReplyMb;
  fromEnv("TAVRIN_MAX_REPLY_MB", maxReplyMb);

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so a value may contain more of them. Single-dash arguments are
    // left whole.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    auto flag = [&](bool& field) {
      if (inlineValue) {
        error = arg + " takes no value";
        return false;
      }
      field = true;
      return true;
    };
    // Takes the text after '=' or else the next argument, moving the loop's index past it so that
    // it is not read again as an option. An empty value is refused in both forms, which lets the
    // number parsers below assume at least one character.
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        out = args[++i];
      } else {
        error = "missing value after " + arg;
        return false;
      }
      if (out.empty()) {
        error = arg + " needs a value";
        return false;
      }
      return true;
    };

    std::string text;
    if (arg == "--help" || arg == "-h") {
      if (!flag(options.help)) return std::nullopt;
    } else if (arg == "--headless") {
      if (!flag(options.headless)) return std::nullopt;
    } else if (arg == "--server") {
      if (!value(options.server)) return std::nullopt;
    } else if (arg == "--cdn") {
      if (!value(options.cdn)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--screenshots") {
      if (!value(options.screenshots)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(options.script)) return std::nullopt;
    } else if (arg == "--ca-file") {
      if (!value(options.caFile)) return std::nullopt;
    } else if (arg == "--battle-trace") {
      if (!value(options.battleTrace)) return std::nullopt;
    } else if (arg == "--seed") {
      if (!value(text)) return std::nullopt;
      uint64_t seed = 0;
      // from_chars into an unsigned type accepts no sign or leading space and reports overflow
      // through ec; the end check refuses trailing text such as "12x".
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc() || end != text.data() + text.size()) {
        error = "--seed: \"" + text + "\" is not a whole number from 0 to 18446744073709551615";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--lang") {
      if (!value(text)) return std::nullopt;
      options.language = LanguageCode(text);
      if (!options.language) {
        error = "--lang: unknown language \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--seconds") {
      if (!value(text)) return std::nullopt;
      double seconds = 0.0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      // from_chars also reads "inf" and "nan", so finiteness needs its own test.
      if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0) {
        error = "--seconds: \"" + text + "\" is not a positive number of seconds";
        return std::nullopt;
      }
      options.seconds = seconds;
    } else if (arg == "--max-reply-mb") {
      if (!value(maxReplyMb)) return std::nullopt;
    } else if (arg.rfind("-", 0) == 0) {
      error = "unknown option " + arg;
      return std::nullopt;
    } else {
      error = "unexpected argument \"" + arg + "\"";
      return std::nullopt;
    }
  }

  // The limit stays text until here so that the variable and the option pass the same range check.
  // If neither was given, the default in AppOptions stands.
  if (!maxReplyMb.empty()) {
    int mb = 0;
    auto [end, ec] = std::from_chars(maxReplyMb.data(), maxReplyMb.data() + maxReplyMb.size(), mb);
    if (ec != std::errc() || end != maxReplyMb.data() + maxReplyMb.size() || mb < 1 || mb > 4096) {
      error = "--max-reply-mb: \"" + maxReplyMb + "\" is not a whole number of megabytes from 1 to 4096";
      return std::nullopt;
    }
    options.maxReplyMb = mb;
  }
  // The order matters: an empty address fails the scheme test first, so back() is not called on an
  // empty string.
  if (!HasWebScheme(options.server) || HostOf(options.server).empty() || options.server.back() != '/') {
    error = "the game server address must be an http(s) address ending in '/' (e.g. " +
            std::string(AppOptions::DEFAULT_SERVER) + "), not \"" + options.server + "\"";
    return std::nullopt;
  }
  if (!HasWebScheme(options.cdn) || HostOf(options.cdn).empty() ||
      options.cdn.find("{0}") == std::string::npos) {
    error = "the spec address format must be an http(s) address with {0} for the version, not \"" +
            options.cdn + "\"";
    return std::nullopt;
  }
  return options;
}

std::optional<AppOptions> CommandLine::Parse(int argc, char** argv, std::string& error) {
  // Skips the program name; with argc 0 the range is empty instead of starting past its end.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return Parse(args, [](const char* name) { return static_cast<const char*>(std::getenv(name)); }, error);
}
