/*
 * Picks one system font through fontconfig when constructed, then renders blocks with SDL_ttf,
 * keeping one open font per pixel size. SDL_ttf runs from the end of the constructor to the
 * destructor.
 */
#include "player/typesetter.h"

#include <fontconfig/fontconfig.h>

#include <array>

namespace player {

Typesetter::Typesetter() {
  using Pattern = Owned<FcPattern, FcPatternDestroy>;
  const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
  // Fontconfig reads the charset as hexadecimal code points to cover. The match is the nearest
  // font, not necessarily one that meets every wish.
  const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn:charset=41 786e 78ba")));
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result{};
  const Pattern match(FcFontMatch(config.get(), wanted.get(), &result));

  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw std::runtime_error("No font is installed");
  }
  // Copied, because the string belongs to the pattern, which is freed when the constructor ends.
  _fontFile = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &_fontIndex);
  if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
}

Typesetter::~Typesetter() {
  // Fonts must be closed before TTF_Quit, and the map itself would be destroyed only after it.
  _fonts.clear();
  TTF_Quit();
}

SdlSurface Typesetter::Set(const Block& block) {
  static constexpr std::array kAlignments = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  auto& font = _fonts[block.fontSize];
  if (!font) font.reset(TTF_OpenFontIndex(_fontFile.c_str(), block.fontSize, _fontIndex));
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font.get(), kAlignments.at(static_cast<std::size_t>(block.alignment)));
  return SdlSurface(TTF_RenderUTF8_Blended_Wrapped(font.get(), block.text.c_str(), {255, 255, 255, 255},
                                                   static_cast<Uint32>(block.width)));
}

}  // namespace player
