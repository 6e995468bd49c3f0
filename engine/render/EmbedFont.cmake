# Writes a C++ source that holds the bytes of a font file:
#   cmake -DINPUT=font.ttf -DOUTPUT=source.cpp -DFUNCTION=name -P EmbedFont.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
     "// Generated from a font file at build time; do not edit.\n"
     "#include \"render/FontData.h\"\n"
     "namespace engine {\n"
     "namespace {\n"
     "const unsigned char kFontBytes[] = {${bytes}};\n"
     "}\n"
     "std::span<const unsigned char> ${FUNCTION}() { return kFontBytes; }\n"
     "}  // namespace engine\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
