# Writes the bytes of INPUT into OUTPUT as the C++ function help::HelpSourceText(),
# so the program carries its help text and needs no file beside it at run time.
# Run as: cmake -DINPUT=... -DOUTPUT=... -P embed_text.cmake
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT} at build time; edit that file, not this one.
#include \"help/help_source.h\"

namespace help {
namespace {
constexpr unsigned char kBytes[] = {
${bytes}
};
}  // namespace

std::string_view HelpSourceText() {
  return {reinterpret_cast<const char*>(kBytes), sizeof kBytes};
}

}  // namespace help
")
