// Alt+I: the ideal curve, the waveform the whole series converges to, as single points
// over the lower plot of the four series screens and the four decomposition screens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "scenario.h"
#include "screens/ideal_curve.h"
#include "state/colour_roles.h"
#include "test_names.h"

namespace fourierlab {
namespace {

constexpr double kPi = std::numbers::pi;

// The four waveforms written another way than the program writes them: by the inverse
// functions of the sine and the tangent.
double Waveform(int item, double x) {
  switch (item) {
    case 1: return kPi / 4 * (std::sin(x) > 0 ? 1 : -1);
    case 2: return std::atan2(std::sin(x), std::cos(x)) / 2;
    case 3: return std::atan2(std::sin(x), -std::cos(x)) / 2;
    case 4: return kPi / 4 * std::asin(std::sin(x));
    default: return 0;
  }
}

// Far from its jumps each series' sum of many terms comes close to its waveform.
TEST(IdealCurve, IsTheLimitOfEachSeries) {
  for (int item = 1; item <= 4; ++item) {
    for (double t : {10.0, 47.0, 90.0, 133.0, 170.0, 200.0, 271.0, 350.0, 365.0, 629.0}) {
      const double x = t * kPi / 180;
      double sum = 0;
      for (int n = 1; n <= 20001; ++n) {
        const double s = std::sin(n * x);
        switch (item) {
          case 1: sum += n % 2 ? s / n : 0; break;
          case 2: sum += (n % 2 ? 1 : -1) * s / n; break;
          case 3: sum += s / n; break;
          case 4: sum += n % 2 ? ((n / 2) % 2 ? -1 : 1) * s / (double(n) * n) : 0; break;
        }
      }
      EXPECT_NEAR(IdealCurveValue(item, t), sum, 2e-3) << "item " << item << " at " << t;
      EXPECT_NEAR(IdealCurveValue(item, t), Waveform(item, x), 1e-9) << "item " << item << " at " << t;
    }
  }
  // At a jump the middle, where the series converges to.
  EXPECT_EQ(IdealCurveValue(1, 0), 0);
  EXPECT_EQ(IdealCurveValue(1, 180), 0);
  EXPECT_EQ(IdealCurveValue(2, 180), 0);
  EXPECT_EQ(IdealCurveValue(3, 360), 0);
}

struct Screen {
  const char* keys;
  int item;
  double uo;
};
const Screen kScreens[] = {{"1", 1, 100},   {"2", 2, 80},    {"3", 3, 80},    {"4", 4, 100},
                           {"7 a", 1, 100}, {"7 b", 2, 50}, {"7 c", 3, 50}, {"7 d", 4, 80}};

class IdealCurveScreens : public ::testing::TestWithParam<Screen> {};

// The cell of the bottom band that holds the figures while the curve is shown.
bool InFiguresCell(int x, int y) { return x >= 332 && x <= 484 && y >= 464 && y <= 478; }

// Every sample time of a pass gives one point at the waveform's value, in the colour of
// its own, and no other point of that colour lies in the lower plot.
TEST_P(IdealCurveScreens, EveryPointLiesOnTheWaveform) {
  const Screen& s = GetParam();
  const auto result = testing::RunScenario(std::string(s.keys) + " Alt+I");
  const int colour = result.colours.idealCurve & 15;
  std::vector<bool> expected(kCanvasWidth * kCanvasHeight, false);
  int checked = 0;
  for (float t = 0; t <= 630.0f; t += 0.2f) {
    const double x = t / 1.5 + 20;
    const double y = 340 - s.uo * Waveform(s.item, t * kPi / 180);
    const double frac = y - std::floor(y);
    const auto px = static_cast<int>(std::nearbyint(x)), py = static_cast<int>(std::nearbyint(y));
    for (int dy = -1; dy <= 1; ++dy) expected[static_cast<std::size_t>((py + dy) * kCanvasWidth + px)] = true;
    // Points at a jump, or where rounding could go either way, are left out of the check,
    // and so are those beyond the plot area, which the curve keeps to.
    if (std::fabs(std::sin(t * kPi / 180)) < 0.02 || std::fabs(frac - 0.5) < 0.01) continue;
    if (py < 17 || py > 462) continue;
    ++checked;
    ASSERT_EQ(result.canvas.At(px, py), colour) << s.keys << ": t = " << t << " at (" << px << ", " << py << ")";
  }
  EXPECT_GT(checked, 3000);
  for (int y = 231; y < 450; ++y) {
    for (int x = 21; x < 440; ++x) {
      if (result.canvas.At(x, y) != colour) continue;
      EXPECT_TRUE(expected[static_cast<std::size_t>(y * kCanvasWidth + x)]) << s.keys << ": stray point " << x << ", " << y;
    }
  }
}

// Switched off again, by Alt+I or by leaving the screen, nothing of it stays; switched
// on and off it has changed nothing else, not even the formula panel, which only an edit
// turns into the live one.
TEST_P(IdealCurveScreens, OffAgainThePictureIsAsWithoutIt) {
  const Screen& s = GetParam();
  const std::string keys = s.keys;
  const auto plain = testing::RunScenario(keys);
  for (const std::string& other : {keys + " Alt+I Alt+I", keys + " Alt+I Return " + keys}) {
    const auto result = testing::RunScenario(other);
    EXPECT_TRUE(result.canvas.pixels() == plain.canvas.pixels()) << other;
  }
  const auto shown = testing::RunScenario(keys + " Alt+I");
  int outside = 0;
  int figures = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (shown.canvas.At(x, y) == plain.canvas.At(x, y)) continue;
      if (InFiguresCell(x, y))
        ++figures;
      else if (x < 20 || x > 442 || y < 17 || y > 462)
        ++outside;
    }
  }
  EXPECT_EQ(outside, 0) << keys << ": the curve changes the plots only, and its figures their cell";
  if (keys.starts_with("7")) {
    EXPECT_EQ(figures, 0) << keys << ": the decomposition screens show the curve alone";
  } else {
    EXPECT_GT(figures, 100) << keys << ": the figures stand in the bottom band";
  }
}

// The figures on the picture follow the sum, in the words of the screen's language.
TEST(IdealCurveFigures, StandInTheBottomBandAndFollowTheSum) {
  const auto cell = [](const testing::ScenarioResult& result) {
    std::vector<int> pixels;
    for (int y = 464; y <= 478; ++y)
      for (int x = 332; x <= 484; ++x) pixels.push_back(result.canvas.At(x, y));
    return pixels;
  };
  const auto first = cell(testing::RunScenario("1 Alt+I"));
  EXPECT_EQ(first, cell(testing::RunScenario("1 Right Alt+I Left"))) << "the same sum, the same figures";
  EXPECT_NE(first, cell(testing::RunScenario("1 Alt+I Down*20"))) << "a lower fundamental, other figures";
  EXPECT_NE(first, cell(testing::RunScenario("1 Alt+I", 1, Language::English))) << "English words";
  EXPECT_EQ(IdealCurveBandLine(TextsOf(Language::German), {11.84, 9.0}), "Abw. 11.8 %  Übersch. 9.0 %");
}

INSTANTIATE_TEST_SUITE_P(AllEight, IdealCurveScreens, ::testing::ValuesIn(kScreens),
    [](const ::testing::TestParamInfo<Screen>& testCase) { return testing::TestName(testCase.param.keys); });

TEST(IdealCurve, StaysThroughEditsAndFollowsTheFormulaPanelAsBefore) {
  // The live formula panel comes with the edit, whichever key came first.
  const auto first = testing::RunScenario("1 Alt+I Right Down");
  const auto last = testing::RunScenario("1 Right Down Alt+I");
  EXPECT_TRUE(first.canvas.pixels() == last.canvas.pixels());
  EXPECT_FALSE(first.canvas.pixels() == testing::RunScenario("1 Right Down").canvas.pixels()) << "and it is shown";
}

TEST(IdealCurve, DoesNothingWhereNoScreenOffersIt) {
  for (const char* keys : {"", "g", "5", "6"}) {
    const auto plain = testing::RunScenario(std::string(keys) + " wait:1");
    const auto pressed = testing::RunScenario(std::string(keys) + " Alt+I");
    EXPECT_TRUE(plain.canvas.pixels() == pressed.canvas.pixels()) << "'" << keys << "'";
  }
}

TEST(IdealCurve, HasAColourOfItsOwnInEveryScheme) {
  for (ColourScheme scheme : {ColourScheme::FullColour, ColourScheme::WhiteColoured, ColourScheme::BlackColoured,
                              ColourScheme::WhiteMonochrome, ColourScheme::BlackMonochrome}) {
    const ColourRoles c = RolesOf(scheme);
    const int ideal = c.idealCurve & 15;
    // Not the paper, nor any curve or line of the lower plots: the sums, the separate
    // fundamental, the grid.
    for (int other : {c.paper7, c.ink14, c.ink15, c.ink4, c.ink8})
      EXPECT_NE(ideal, other & 15) << static_cast<int>(scheme);
    EXPECT_NE(ideal, 0) << "colour 0 shows the paper";
  }
}

}  // namespace
}  // namespace fourierlab

namespace fourierlab {
namespace {

// The square wave with its start values, orders 1 to 17: the deviation from the ideal
// curve by Parseval's theorem from the harmonics left out (Uo / n for the odd n from 19
// on, each contributing (Uo / n)² / 2 to the mean square), and the overshoot from the
// peak of the sum, found on a fine grid near the first maximum.
TEST(IdealCurveFigures, SquareWaveWithSeventeenHarmonics) {
  double leftOut = 0;
  for (int n = 19; n < 4000001; n += 2) leftOut += 1.0 / (double(n) * n) / 2;
  const double rmsPercent = 100 * std::sqrt(leftOut);
  double peak = 0;
  for (double x = 0.001; x < 0.5; x += 1e-6) {
    double sum = 0;
    for (int n = 1; n <= 17; n += 2) sum += std::sin(n * x) / n;
    peak = std::max(peak, sum);
  }
  const double overshootPercent = 100 * (peak - kPi / 4) / (kPi / 2);
  EXPECT_NEAR(rmsPercent, 11.78, 0.01);
  EXPECT_NEAR(overshootPercent, 9.0, 0.3) << "the Gibbs phenomenon: about 9 % of the jump";

  std::vector<SignalComponent> sum;
  for (int n = 1; n <= 17; n += 2) sum.push_back({double(n), 100.0 / n, 0});
  const IdealCurveFigures figures = CompareWithIdeal(1, 100, sum);
  EXPECT_NEAR(figures.rmsDeviationPercent, rmsPercent, 0.01);
  EXPECT_NEAR(figures.overshootPercent, overshootPercent, 0.01);

  // The screen shows them beside the picture while the curve is on, and follows an edit.
  testing::HeadlessDisplay headless("1 Alt+I Down*10 Alt+I");
  headless.RunUntilDone([&] { RunProgram(headless.program()); });
  const auto& captions = headless.platform().captions();
  ASSERT_EQ(captions.size(), 12u);
  EXPECT_EQ(captions[0], IdealCurveCaption(headless.program().texts, figures));
  EXPECT_EQ(captions[0], "Idealkurve: Abweichung 11.8 % von Uo (Effektivwert), Überschwingen 9.0 % des Sprungs");
  sum[0].amplitude = 90;
  EXPECT_EQ(captions[10], IdealCurveCaption(headless.program().texts, CompareWithIdeal(1, 100, sum)));
  EXPECT_NE(captions[10], captions[0]);
  EXPECT_EQ(captions[11], "") << "Alt+I again takes the line away";
}

TEST(IdealCurveFigures, MoreHarmonicsComeCloserButTheOvershootAtAJumpStays) {
  // Ten times as many harmonics: the deviation shrinks by about the root of ten, the
  // overshoot at the jumps tends to 9 % (the sawtooths' from 6 % with 17 orders), and the
  // triangle, which has no jump, has none.
  const auto series = [](int item, int highest) {
    std::vector<SignalComponent> sum;
    for (int n = 1; n <= highest; ++n) {
      const double a = 1.0 / n;
      switch (item) {
        case 1: if (n % 2) sum.push_back({double(n), a, 0}); break;
        case 2: sum.push_back({double(n), n % 2 ? a : -a, 0}); break;
        case 3: sum.push_back({double(n), a, 0}); break;
        case 4: if (n % 2) sum.push_back({double(n), ((n / 2) % 2 ? -a : a) / n, 0}); break;
      }
    }
    return sum;
  };
  // The overshoot found on a fine grid just past the jump (at 0 for the square wave and
  // the steep sawtooth, before π for the flat one), in % of the jump.
  const auto denseOvershoot = [](const std::vector<SignalComponent>& sum, int item) {
    const double from = item == 2 ? kPi - 0.5 : 0.0;
    double peak = 0;
    for (double x = from + 1e-6; x < from + 0.5; x += 2e-6) {
      double value = 0;
      for (const SignalComponent& c : sum) value += c.amplitude * std::sin(c.order * x);
      peak = std::max(peak, value);
    }
    const double level = item == 1 ? kPi / 4 : kPi / 2;
    return 100 * (peak - level) / (2 * level);
  };
  for (int item = 1; item <= 4; ++item) {
    const auto fewSum = series(item, 17), manySum = series(item, 171);
    const IdealCurveFigures few = CompareWithIdeal(item, 1, fewSum);
    const IdealCurveFigures many = CompareWithIdeal(item, 1, manySum);
    EXPECT_LT(many.rmsDeviationPercent, few.rmsDeviationPercent / 2.5) << item;
    if (item == 4) {
      EXPECT_LT(many.overshootPercent, 0.01);
      continue;
    }
    EXPECT_NEAR(few.overshootPercent, denseOvershoot(fewSum, item), 0.01) << item;
    EXPECT_NEAR(many.overshootPercent, denseOvershoot(manySum, item), 0.05) << item;
    EXPECT_NEAR(many.overshootPercent, 8.95, 0.3) << item << ": towards the Gibbs phenomenon's 8.95 %";
  }
}

// On the decomposition screens the lower sum is the whole waveform only with the whole
// fundamental in it: the curve stands over it, but no figures compare a part with it.
TEST(IdealCurveFigures, TheDecompositionScreensShowTheCurveWithoutFigures) {
  for (const char* keys : {"7 a Alt+I", "7 b Alt+I Down*20", "7 d Alt+I Down*80"}) {
    SCOPED_TRACE(keys);
    const std::string withCurve = keys;
    const testing::ScenarioResult run = testing::RunScenario(withCurve);
    const testing::ScenarioResult without = testing::RunScenario(withCurve.substr(0, 3) + withCurve.substr(9));
    // The bottom band is as without the curve: no figures in it.
    for (int y = 464; y <= 478; ++y)
      for (int x = 1; x <= 638; ++x) ASSERT_EQ(run.canvas.At(x, y), without.canvas.At(x, y)) << x << ", " << y;
    int curvePixels = 0;
    for (int y = 230; y <= 450; ++y)
      for (int x = 20; x <= 440; ++x) curvePixels += run.canvas.At(x, y) == Colour(run.colours.idealCurve).number();
    EXPECT_GT(curvePixels, 300);
  }
}

// The runner prints the lines of --report on standard output, one per change, each after
// the number of the key that brought it, and the line standing at each shot after the
// shot's name.
TEST(IdealCurveFigures, TheRunnerReportsThemOnStandardOutput) {
  const auto run = [](const std::string& arguments, int* status) {
    std::FILE* pipe = ::popen((std::string(FOURIERLAB_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    *status = pipe ? ::pclose(pipe) : -1;
    return text;
  };
  int status = 0;
  EXPECT_EQ(run("--headless --keys '1 Alt+I Down' --report", &status),
            "after key 2: Idealkurve: Abweichung 11.8 % von Uo (Effektivwert), Überschwingen 9.0 % des Sprungs\n"
            "after key 3: Idealkurve: Abweichung 11.8 % von Uo (Effektivwert), Überschwingen 8.9 % des Sprungs\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run("--headless --keys '1 Down'", &status), "") << "only when asked";
  EXPECT_EQ(run("--headless --keys '7 a Alt+I Down' --report", &status), "") << "no figures of the decomposition";
  EXPECT_EQ(run("--headless --lang en --keys '1 Alt+I' --report", &status),
            "after key 2: Ideal curve: RMS deviation 11.8 % of Uo, overshoot 9.0 % of the step\n");
  const std::string folder = ::testing::TempDir();
  const std::string shots = run("--headless --keys '1 wait:1 shot:" + folder + "report-00.png Alt+I shot:" + folder +
                                    "report-01.png Right Down*66 shot:" + folder + "report-02.png' --key-gap 0.1 --report",
                                &status);
  EXPECT_EQ(shots.find("report-00.png"), std::string::npos) << "no line stands before Alt+I";
  EXPECT_NE(shots.find("shot " + folder + "report-01.png: Idealkurve: Abweichung 11.8 % von Uo (Effektivwert), "
                       "Überschwingen 9.0 % des Sprungs\n"),
            std::string::npos)
      << shots;
  EXPECT_NE(shots.find("after key 69: Idealkurve"), std::string::npos) << shots;
  EXPECT_NE(shots.find("shot " + folder + "report-02.png: Idealkurve: Abweichung 26.1 %"), std::string::npos) << shots;
  EXPECT_NE(run("--headless --keys '1 Alt+I' --report --out -", &status).find("standard output"), std::string::npos);
  EXPECT_NE(run("--report --keys 1", &status).find("--report needs --headless"), std::string::npos);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace fourierlab
