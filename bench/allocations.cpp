/*
 * Replaces the process's malloc with a counting one, then checks that repeated work in a warmed-up
 * scene allocates nothing. The scene object is built from resources registered here: a looping
 * voice, lip sync that listens to it, and a filled image. CountRow runs each piece of work once to
 * warm up and then 1000 times to count. The vowel counter shows that the lip sync had work to do,
 * as idle frames would reach a count of 0 too easily.
 */
#include <fmt/format.h>

#include "content/voice.h"
#include "engine/content/resources.h"
#include "engine/frame_loop.h"
#include "harness.h"
#include "lipsync/audio_lip_sync.h"
#include "ui/effects/fill_image.h"

namespace {
// Each thread counts its own, so malloc needs no lock and the work of other threads stays out of
// the figures.
thread_local int allocationCount = 0;
}

// Counted at malloc, so that operator new and the C libraries both show. A sanitizer brings its own.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) noexcept {
  ++allocationCount;
  return __libc_malloc(size);
}
#endif

namespace bench {
namespace {

using namespace engine;

/// The first call may allocate what the others reuse.
Row CountRow(std::string work, const std::function<void()>& repeat) {
  constexpr int kRepeats = 1000;
  const int start = allocationCount;
  repeat();
  const int warm = allocationCount;
  // The first call has to allocate something; otherwise a count of 0 afterwards would prove
  // nothing.
  if (warm == start) throw std::runtime_error("Allocations are not being counted");
  for (int i = 0; i < kRepeats; ++i) repeat();
  const int count = allocationCount - warm;
  return {std::move(work), "", "", fmt::format("{} allocations in {}", count, kRepeats), "0", count == 0};
}

}  // namespace

std::vector<Row> MeasureAllocations() {
  Resources::Add("Voice.wav", sample::SynthesizeVoice({750}, 1));
  Resources::Add("Bench.object", R"({"name": "Bench", "components": [{"type": "UiRect", "sizeDelta": [300, 100]},
      {"type": "FillImage", "imageType": "Filled", "sprite": {"texture": "Rounded", "border": [40, 40, 40, 40]}},
      {"type": "AudioSource", "clip": "Voice", "loop": true, "playOnStart": true},
      {"type": "AudioLipSync", "audioSource": "", "enableLipSync": true}]})");
  const SceneObject& object = Instantiate(*Resources::Require<ObjectTemplate>("Bench"));
  auto& lips = *object.GetComponent<lipsync::AudioLipSync>();
  auto& image = *object.GetComponent<ui::FillImage>();
  int vowelCount = 0;
  lips.OnLipSyncSkeletonAnimation = lips.Bind([&](auto*, lipsync::Vowel vowel) { vowelCount += vowel.has_value(); });

  const auto rebuild = [&] {
    image.BuildMesh();
    image.SetFillAmount(image.FillAmount() - 0.001F);
  };
  // Braced elements are evaluated in order, so the frames run before the rebuilds.
  std::vector rows = {CountRow("A frame with lip sync", FrameLoop::Step), CountRow("A fill-image rebuild", rebuild)};
  lips.Halt();
  if (vowelCount == 0) throw std::runtime_error("The lip sync heard nothing");
  return rows;
}

}  // namespace bench
