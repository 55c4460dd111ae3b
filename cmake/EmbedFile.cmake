# Writes a C++ source holding the bytes of a file, for a program that must carry the file within
# itself:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=kName -P EmbedFile.cmake
# defines `const std::uint8_t kName[]` and `const std::size_t kNameSize`.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.new"
     "// Made by cmake/EmbedFile.cmake from ${INPUT}.\n"
     "#include <cstddef>\n#include <cstdint>\n"
     "extern const std::uint8_t ${NAME}[] = {${bytes}};\n"
     "extern const std::size_t ${NAME}Size = sizeof ${NAME};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
