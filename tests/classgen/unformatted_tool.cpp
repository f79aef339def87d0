// Prints the unformatted class text the generator makes for a JSON file (root class "KorvaneClass"), for
// regenerating the formatted fixtures with the reference formatter. Generator flags may follow the file.
#include "classgen/dart_code_generator.h"
#include "option_flags.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: classgen_unformatted <file.json> [generator flags]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string flags;
    for (int i = 2; i < argc; ++i) flags += std::string(argv[i]) + " ";
    const auto options = optionsFromFlags(flags);
    if (!options) {
        std::cerr << "unknown flag in: " << flags << "\n";
        return 2;
    }
    classgen::DartCodeGenerator generator;
    generator.rootClassName = "KorvaneClass";
    generator.options = *options;
    std::ostringstream debugLines;
    const auto text = generator.unformatted(buffer.str(), debugLines, std::cerr);
    if (!text) return 1;
    std::cout << *text;
    return 0;
}
