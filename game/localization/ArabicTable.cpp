#include "game/localization/ArabicTable.hpp"

#include <algorithm>
#include <iterator>

namespace game {
namespace {

using J = ArabicJoining;

// Sorted by letter.
constexpr ArabicLetter kLetters[] = {
    {0x0621, 0xFE80, J::None},  // hamza
    {0x0622, 0xFE81, J::Right}, // alef with madda above
    {0x0623, 0xFE83, J::Right}, // alef with hamza above
    {0x0624, 0xFE85, J::Right}, // waw with hamza above
    {0x0625, 0xFE87, J::Right}, // alef with hamza below
    {0x0626, 0xFE89, J::Dual},  // yeh with hamza above
    {0x0627, 0xFE8D, J::Right}, // alef
    {0x0628, 0xFE8F, J::Dual},  // beh
    {0x0629, 0xFE93, J::Right}, // teh marbuta
    {0x062A, 0xFE95, J::Dual},  // teh
    {0x062B, 0xFE99, J::Dual},  // theh
    {0x062C, 0xFE9D, J::Dual},  // jeem
    {0x062D, 0xFEA1, J::Dual},  // hah
    {0x062E, 0xFEA5, J::Dual},  // khah
    {0x062F, 0xFEA9, J::Right}, // dal
    {0x0630, 0xFEAB, J::Right}, // thal
    {0x0631, 0xFEAD, J::Right}, // reh
    {0x0632, 0xFEAF, J::Right}, // zain
    {0x0633, 0xFEB1, J::Dual},  // seen
    {0x0634, 0xFEB5, J::Dual},  // sheen
    {0x0635, 0xFEB9, J::Dual},  // sad
    {0x0636, 0xFEBD, J::Dual},  // dad
    {0x0637, 0xFEC1, J::Dual},  // tah
    {0x0638, 0xFEC5, J::Dual},  // zah
    {0x0639, 0xFEC9, J::Dual},  // ain
    {0x063A, 0xFECD, J::Dual},  // ghain
    {0x0640, 0, J::Dual},       // tatweel: joins, keeps its shape
    {0x0641, 0xFED1, J::Dual},  // feh
    {0x0642, 0xFED5, J::Dual},  // qaf
    {0x0643, 0xFED9, J::Dual},  // kaf
    {0x0644, 0xFEDD, J::Dual},  // lam
    {0x0645, 0xFEE1, J::Dual},  // meem
    {0x0646, 0xFEE5, J::Dual},  // noon
    {0x0647, 0xFEE9, J::Dual},  // heh
    {0x0648, 0xFEED, J::Right}, // waw
    {0x0649, 0xFEEF, J::Right}, // alef maksura
    {0x064A, 0xFEF1, J::Dual},  // yeh
    {0x0671, 0xFB50, J::Right}, // alef wasla
    {0x067E, 0xFB56, J::Dual},  // peh
    {0x0686, 0xFB7A, J::Dual},  // tcheh
    {0x0698, 0xFB8A, J::Right}, // jeh
    {0x06A9, 0xFB8E, J::Dual},  // keheh
    {0x06AF, 0xFB92, J::Dual},  // gaf
    {0x06C0, 0xFBA4, J::Right}, // heh with yeh above
    {0x06CC, 0xFBFC, J::Dual},  // farsi yeh
    {0x06D2, 0xFBAE, J::Right}, // yeh barree
};

}  // namespace

const ArabicLetter* ArabicTable::Find(char32_t c) {
  if (c < 0x0621 || c > 0x06D2) return nullptr;
  const auto found = std::lower_bound(std::begin(kLetters), std::end(kLetters), c,
                                      [](const ArabicLetter& l, char32_t v) { return l.letter < v; });
  return found != std::end(kLetters) && found->letter == c ? &*found : nullptr;
}

bool ArabicTable::IsTashkeel(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

char32_t ArabicTable::LamAlef(char32_t alef) {
  switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

}  // namespace game
