// Parsing the command line of headless-game.
#include "tools/headless-game/GameScript.h"

#include <charconv>
#include <sstream>

namespace {

// A whole decimal number in [minimum, maximum], nothing before or after it.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text, Number minimum, Number maximum) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars fails on empty text, leading spaces and a plus sign; stop != end rejects trailing
  // characters.
  if (error != std::errc{} || stop != end || value < minimum || value > maximum) return std::nullopt;
  return value;
}

constexpr int kMostPasses = 100000000;

std::optional<KeyHold> ParseKeyHold(std::string_view item) {
  const auto colon = item.find(':');
  // The dash is searched for only after the colon, so "65:10-20" gives key 65 held from pass 10 to
  // pass 20.
  const auto dash = item.find('-', colon == std::string_view::npos ? 0 : colon);
  if (colon == std::string_view::npos || dash == std::string_view::npos) return std::nullopt;
  auto code = ParseNumber<int>(item.substr(0, colon), 0, 255);
  auto first = ParseNumber<int>(item.substr(colon + 1, dash - colon - 1), 1, kMostPasses);
  auto last = ParseNumber<int>(item.substr(dash + 1), 1, kMostPasses);
  // A single pass is written with equal ends, such as "65:7-7"; a range running backwards fails.
  if (!code || !first || !last || *last < *first) return std::nullopt;
  return KeyHold{*code, *first, *last};
}

std::optional<FrameShot> ParseFrameShot(std::string_view text) {
  const auto colon = text.find(':');
  // An empty path, as in "30:", is rejected.
  if (colon == std::string_view::npos || colon + 1 == text.size()) return std::nullopt;
  auto pass = ParseNumber<int>(text.substr(0, colon), 1, kMostPasses);
  if (!pass) return std::nullopt;
  // The path is everything after the first colon, so it may itself contain colons.
  return FrameShot{*pass, std::string(text.substr(colon + 1))};
}

}  // namespace

std::optional<std::vector<KeyHold>> ParseKeySpec(const std::string& keyScript) {
  std::vector<KeyHold> holds;
  std::stringstream items(keyScript);
  std::string item;
  // An empty script gives an empty list rather than failing; an empty item between two commas
  // makes the whole spec fail.
  while (std::getline(items, item, ',')) {
    auto hold = ParseKeyHold(item);
    if (!hold) return std::nullopt;
    holds.push_back(*hold);
  }
  return holds;
}

std::optional<GameScript> ParseGameScript(const std::vector<std::string>& arguments, std::string& error) {
  GameScript script;
  auto fail = [&error](const std::string& message) {
    error = message;
    return std::optional<GameScript>{};
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    const bool takesValue = name == "--frames" || name == "--tick" || name == "--keys" || name == "--png";
    // Checking for a value before ++i keeps arguments[++i] in range.
    if (takesValue && i + 1 == arguments.size()) return fail(name + " needs a value");
    if (name == "--frames") {
      auto frames = ParseNumber<int>(arguments[++i], 1, kMostPasses);
      if (!frames) return fail("bad --frames");
      script.frames = *frames;
    } else if (name == "--tick") {
      // Ticks are accepted from 0 up to 2^40.
      auto tick = ParseNumber<std::int64_t>(arguments[++i], 0, std::int64_t{1} << 40);
      if (!tick) return fail("bad --tick");
      script.tick = *tick;
    } else if (name == "--keys") {
      auto keys = ParseKeySpec(arguments[++i]);
      if (!keys) return fail("bad --keys");
      // Repeated --keys options add to one list, as repeated --png options do below; a later
      // --frames or --tick overrides an earlier one.
      script.keys.insert(script.keys.end(), keys->begin(), keys->end());
    } else if (name == "--png") {
      auto shot = ParseFrameShot(arguments[++i]);
      if (!shot) return fail("bad --png");
      script.shots.push_back(*shot);
    } else if (name == "--state") {
      script.state = true;
    } else if (name == "--timing") {
      script.timing = true;
    } else {
      // Parsing stops at the first unknown argument, and the error names it.
      return fail("unknown argument " + name);
    }
  }
  return script;
}
