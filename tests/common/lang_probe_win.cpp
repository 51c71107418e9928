// Binds the language service from its own folder and writes what it got, one line each:
// mask (hex), translation of "Not installed", of an unknown text, bitmap folder, language name.
#include "common/language_service.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    unsigned mask = BindLanguageService();
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 3;
    std::fprintf(out, "%x\n%s\n%s\n%s\n%s\n", mask, Translate("Not installed").c_str(),
                 Translate("No such text here").c_str(), LangPathName().c_str(),
                 LangName().c_str());
    std::fclose(out);
    return 0;
}
