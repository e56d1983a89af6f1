#include "interp/star_sign_picture.h"

#include <array>

#include "chars/embedded.h"
#include "interp/star_sign.h"

LANGHE_DECLARE_EMBEDDED(starsign_1_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_2_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_3_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_4_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_5_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_6_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_7_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_8_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_9_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_10_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_11_jpg)
LANGHE_DECLARE_EMBEDDED(starsign_12_jpg)

namespace langhe {

std::string_view StarSignPicture(int month, int day) {
    static const std::array<std::string_view, 12> pictures = {
        LANGHE_EMBEDDED(starsign_1_jpg),  LANGHE_EMBEDDED(starsign_2_jpg),
        LANGHE_EMBEDDED(starsign_3_jpg),  LANGHE_EMBEDDED(starsign_4_jpg),
        LANGHE_EMBEDDED(starsign_5_jpg),  LANGHE_EMBEDDED(starsign_6_jpg),
        LANGHE_EMBEDDED(starsign_7_jpg),  LANGHE_EMBEDDED(starsign_8_jpg),
        LANGHE_EMBEDDED(starsign_9_jpg),  LANGHE_EMBEDDED(starsign_10_jpg),
        LANGHE_EMBEDDED(starsign_11_jpg), LANGHE_EMBEDDED(starsign_12_jpg),
    };
    const int sign = StarSignIndex(month, day);
    return sign == 0 ? std::string_view{} : pictures[sign - 1];
}

}  // namespace langhe
