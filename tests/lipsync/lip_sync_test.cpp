/*
 * Tests lip sync in three layers: the signal helpers, the recogniser that turns a spectrum into a
 * vowel, and the components that pass vowels to a skeleton or start baked animations. The
 * recogniser finds the strongest peak, turns its bin into a frequency and picks a vowel from the
 * language's floors. The component tests play a synthesised voice and step time, so what they
 * expect depends on where each step falls in the clip.
 */
#include "content/voice.h"
#include "engine/content/resources.h"
#include "lipsync/audio_lip_sync.h"
#include "lipsync/math_tool_box.h"
#include "support/engine_test.h"

namespace tests {
namespace {

using namespace lipsync;
using enum ERecognizerLanguage;
using enum MathToolBox::EPaddleType;

struct Recognizer : LipSyncRecognizer {
  Recognizer(ERecognizerLanguage language, int windowSize) { Init(language, windowSize, 0.01F); }
  using LipSyncRecognizer::FormantArray;
  using LipSyncRecognizer::Recognize;

  /// A spectrum with a peak at the bin, and a lower one far above it.
  Vowel AtPeak(int bin, int sampleRate = 44100) {
    std::vector<float> spectrum(1024);
    spectrum[bin] = 4;
    // The lower peak must lose to the one at the bin, otherwise every call would give the formant
    // of bin 500.
    spectrum[500] = 1;
    return Recognize(spectrum, sampleRate);
  }
};

TEST(MathToolBoxTest, FiltersConvolvesAndFindsPeaks) {
  // The arguments are the size and the variance: a weight is proportional to exp(-x*x / 10), with
  // x counted from the middle, and the seven weights add up to 1.
  EXPECT_THAT(MathToolBox::GenerateGaussianFilter(7, 5),
              testing::Pointwise(testing::FloatNear(1e-6F),
                                 {0.081913F, 0.135051F, 0.1823F, 0.201473F, 0.1823F, 0.135051F, 0.081913F}));
  // Powers of ten show which value met which weight. The filter is applied reversed: with Zero,
  // the first output is 100*2 + 10*1 + 1*0 = 210. Repeat puts the edge value 1 in place of that 0,
  // and Loop the 3 from the other end.
  const std::vector<float> data = {1, 2, 3}, filter = {100, 10, 1};
  for (const auto& [padding, expected] : std::map<MathToolBox::EPaddleType, std::vector<float>>{
           {Zero, {210, 321, 32}}, {Repeat, {211, 321, 332}}, {Loop, {213, 321, 132}}}) {
    std::vector<float> output(3);
    MathToolBox::Convolute(data, filter, padding, output);
    EXPECT_EQ(output, expected);
    EXPECT_EQ(MathToolBox::GetValueFromArray({}, -1, padding), 0);
  }
  for (const auto& [values, peak] : std::map<std::vector<float>, int>{
           {{0, 1, 3, 2, 4, 1, 2, 0}, 4}, {{0, 2, 2, 0, 2, 0}, 1}, {{0, 5, 0}, -1}, {{9, 0, 1, 0, 9}, -1}, {{}, -1}}) {
    std::array<float, 1> value{};
    // A position still at -1 after the call means that no peak was found. Of equal peaks the first
    // wins, as in the row that expects 1.
    std::array<int, 1> position{-1};
    MathToolBox::FindLocalLargestPeaks(values, value, position);
    EXPECT_EQ(position[0], peak);
  }
}

TEST(RecognizerTest, PicksTheVowelWhoseFloorTheFormantExceeds) {
  // The window of 1000 becomes 1024, and 44100 / 1024 in whole numbers is 43.
  Recognizer japanese(Japanese, 1000);
  // 43 Hz a bin.
  for (const auto& [bin, formant, vowel] : std::vector<std::tuple<int, float, std::string>>{
           {2, 86, "i"}, {12, 516, "u"}, {14, 602, "e"}, {21, 903, "o"}, {28, 1204, "a"}}) {
    EXPECT_EQ(japanese.AtPeak(bin), vowel);
    EXPECT_EQ(japanese.FormantArray[0], formant) << bin;
  }
  // The rate 52223 divided by 1024 is cut to 50, so bin 10 lies at 500 Hz. That does not exceed
  // the floor of "u", and the result stays "i".
  EXPECT_EQ(japanese.AtPeak(10, 50 * 1024 + 1023), "i") << "500 Hz exactly";
  // A flat spectrum has no peak, so bin 10 from the call before is used again. At 100 Hz a bin it
  // now means 1000 Hz, hence "o". The order of these two calls matters.
  EXPECT_EQ(japanese.Recognize(std::vector<float>(1024, 1), 102400), "o") << "the last peak is held";
  EXPECT_FALSE(japanese.Recognize(std::vector<float>(1024), 44100));
  EXPECT_EQ(Recognizer(Chinese, 1024).AtPeak(5), "v");
  EXPECT_EQ(Recognizer(English, 1024).AtPeak(15), "ɒ");

  // The size goes to the nearest power of two, with the midpoint 768 going up, and never below 1.
  for (const auto& [asked, size] : {std::pair(-5, 1), {0, 1}, {767, 512}, {768, 1024}}) {
    EXPECT_EQ(Recognizer(Japanese, asked).WindowSize(), size);
  }
  EXPECT_THROW(Recognizer(static_cast<ERecognizerLanguage>(3), 1024), std::invalid_argument);
}

class LipSyncTest : public EngineTest {
 protected:
  static AudioLipSync& Character(const std::string& fields) {
    // Six pieces of 0.2 seconds, the last one silent, make a clip of 1.2 seconds.
    Resources::Add("hello.wav", sample::SynthesizeVoice({130, 275, 375, 520, 750, 0}, 0.2));
    return *Build(R"({"name": "C", "components": [{"type": "AudioSource", "clip": "hello", "playOnStart": true},
        {"type": "UiSkeleton"}, {"type": "AnimationController"}, {"type": "AudioLipSync", )" +
                  fields + "}]}")
                .GetComponent<AudioLipSync>();
  }
};

TEST_F(LipSyncTest, AVoiceGivesTheVowelOfItsFirstFormantAndSilenceNone) {
  AudioLipSync& lips = Character(R"("audioSource": "", "enableLipSync": true, "windowSize": 1000,
                                    "lipSyncModel": "SkeletonGraphic2D", "targetSkeletonGraphic": "")");
  std::string heard;
  lips.OnLipSyncSkeletonAnimation = [](auto...) { FAIL(); };
  // Writes "-" where no vowel was recognised and "?" where the target is missing.
  lips.OnLipSyncSkeletonGraphic = [&](UiSkeleton* target, Vowel vowel) { heard += target ? vowel.value_or("-") : "?"; };
  Step();
  // The offset of 0.05 lets the steps of 0.2 land inside successive pieces of the voice and not on
  // their borders.
  Step(0.05);
  for (int i = 0; i < 6; ++i) Step(0.2);
  lips.enableLipSync = false;
  Step();
  EXPECT_EQ(heard, "iiueoa--");
}

TEST_F(LipSyncTest, ABakedClipCrossFadesWhenItStartsOver) {
  AudioLipSync& lips = Character(R"("audioSource": "", "targetAnimator": "", "lipSyncMethod": 1, "windowSize": 20000)");
  EXPECT_EQ(lips.windowSize, 8192);
  std::vector<std::string> states;
  lips.targetAnimator->stateEntered.Add([&](const std::string& state, float) { states.push_back(state); });
  Step();
  Step(0.5);
  // The clip's first start, made by playOnStart, must not cross-fade.
  EXPECT_THAT(states, IsEmpty());
  lips.audioSource->Play();
  Step(0.1);
  Step(0.1);
  // The clip runs out: its position falls to 0 while it is not playing, and that 0 is what a new start is held to.
  Step(1.5);
  lips.audioSource->Play();
  Step(0.1);
  EXPECT_THAT(states, ElementsAre("hello_anim"));

  // One character lacks its audio source, the other its animator. Two steps must still give just
  // one error for each.
  Character(R"("enableLipSync": true)");
  Character(R"("audioSource": "", "lipSyncMethod": "Baked")");
  Step();
  Step();
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("audioSource"), HasSubstr("targetAnimator")));
}

TEST_F(LipSyncTest, ATemplatesWindowBecomesAPowerOfTwoFrom32To8192) {
  // The component keeps its window within 32 and 8192, narrower than the recogniser itself, and
  // raises a negative threshold to 0.
  for (const auto& [asked, size] : {std::pair(20000, 8192), {10, 32}, {1000, 1024}}) {
    const auto fields = fmt::format(R"({{"type": "LipSync", "windowSize": {}, "amplitudeThreshold": -1}})", asked);
    const auto& lips = *Build(R"({"name": "L", "components": [)" + fields + "]}").GetComponent<LipSync>();
    EXPECT_EQ(lips.windowSize, size) << asked;
    EXPECT_EQ(lips.amplitudeThreshold, 0);
  }
}

TEST_F(LipSyncTest, TheSkeletonSwitchesBetweenTalkAndIdleOnlyOnAChange) {
  struct Talker : LipSync {
    using LipSync::UpdateForward;
  };
  auto& talker = SceneObject::Create("T").AddComponent<Talker>();
  // There is no skeleton yet, so this call must do nothing. It also must not use up the first
  // "idle" expected below.
  talker.UpdateForward();
  talker.targetSkeletonAnimation = talker.Object().AddComponent<WorldSkeleton>();
  std::vector<std::string> played;
  talker.targetSkeletonAnimation->animationSet.Add(
      [&](int track, const std::string& name, bool loop) { played.push_back(track == 0 && !loop ? name : "?"); });
  // The first silence plays "idle" and the second nothing; "a" plays "talk", "i" continues it
  // without a new animation, and the last silence returns to "idle".
  for (const Vowel vowel : {Vowel(), Vowel(), Vowel("a"), Vowel("i"), Vowel()}) {
    talker.RecognizeResult = vowel;
    talker.UpdateForward();
  }
  EXPECT_THAT(played, ElementsAre("idle", "talk", "idle"));
}

}  // namespace
}  // namespace tests
