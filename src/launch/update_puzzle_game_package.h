#pragma once

#include "hotupdate/update_sub_game_package.h"

namespace launch {

/// The pipeline for the game's own package.
class UpdatePuzzleGamePackage final : public hotupdate::UpdateSubGamePackage {
 public:
  static constexpr const char* kPackageName = "TZ840";

  void Init(hotupdate::Config channelConfig, bool useAB, assets::EPlayMode playMode,
            const std::vector<std::any>& param) override {
    packageName = kPackageName;
    UpdateSubGamePackage::Init(std::move(channelConfig), useAB, playMode, param);
  }
};

}  // namespace launch
