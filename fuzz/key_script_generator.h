#pragma once
// Random key scripts for the key fuzzer: the keys a class of pupils presses, weighted
// towards the cursor keys, digits, RETURN, the function keys and the menu keys, with typed
// numbers of every kind, and taps, drags and wheel turns of the pointer aimed mostly at the
// places the screens answer (menu lines, bars, the key caps of the bottom band). A script is a list of tokens of the headless runner's --keys
// language, so any prefix of it can be replayed with `fourierlab --headless --keys`.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fourierlab::fuzz {

struct ScriptToken {
  // Pointer: a click:, drag: or wheel: token, which is never cut (a drag is three events:
  // press, move and release).
  enum class Kind { Key, Repeat, Typed, Wait, Pointer };
  Kind kind;
  std::string text;  // key name, typed characters, wait seconds or the whole pointer token
  long count = 1;    // presses of a Repeat

  long Presses() const;
  // The token as --keys text, cut after `presses` of its presses (all when larger).
  std::string Render(long presses) const;
};

// The tokens up to and including the `presses`-th press (with the waits before it), as one
// --keys text. A pointer token that holds that press is rendered whole.
std::string RenderScript(const std::vector<ScriptToken>& tokens, long presses);
// The presses of RenderScript(tokens, presses): `presses`, or more when it ends inside a
// drag.
long RenderedPresses(const std::vector<ScriptToken>& tokens, long presses);
long CountPresses(const std::vector<ScriptToken>& tokens);

// The same seed gives the same script.
class ScriptGenerator {
 public:
  explicit ScriptGenerator(std::uint64_t seed) : random_(seed) {}

  // A script of about `presses` presses.
  std::vector<ScriptToken> Generate(long presses);
  // The time between two presses for this seed: 1/16 to 1 s, all exact binary fractions,
  // so that replaying the script with --key-gap hits the same instants.
  double KeyGapSeconds();

 private:
  void AddUnit(std::vector<ScriptToken>& tokens);
  void AddTypedNumber(std::vector<ScriptToken>& tokens);
  void AddScreenEntry(std::vector<ScriptToken>& tokens);
  void AddPointer(std::vector<ScriptToken>& tokens);
  std::string PointerPlace();
  std::string TypedNumberText();
  int Below(int limit);
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&choices)[N]) {
    return choices[Below(static_cast<int>(N))];
  }

  std::mt19937_64 random_;
};

}  // namespace fourierlab::fuzz
