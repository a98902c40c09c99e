#include "text/YesNo.h"

#include <string>

#include "text/TextFile.h"

YesNo ParseYesNo(std::string_view text) {
    const std::string v = FoldLower(text);
    if (v == "y" || v == "yes" || v == "true" || v == "ja" || v == "j") return YesNo::Yes;
    if (v == "n" || v == "no" || v == "false" || v == "nej" || v == "0") return YesNo::No;
    return YesNo::Neither;
}
