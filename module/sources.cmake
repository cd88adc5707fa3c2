# The module's sources, the one list every build of it takes (module/CMakeLists.txt, the
# fuzz tree, the benchmark). Included, it sets, as absolute paths beside this file:
#   HYPLAM_MODULE_STAGES  the stages, the same in every build
#   HYPLAM_MODULE_NATIVE  the stages with the native stand-in for the platform layer
#   HYPLAM_MODULE_WIN32   the stages with the Win32 platform layer and the DLL's C runtime
set(HYPLAM_MODULE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HYPLAM_MODULE_STAGES
    module_state.cpp
    host_interface.cpp
    lexicon_store.cpp
    lexicon_index.cpp
    consonant_rules.cpp
    syllables.cpp
    word_start.cpp
    word_marking.cpp
)
list(TRANSFORM HYPLAM_MODULE_STAGES PREPEND ${HYPLAM_MODULE_SOURCE_DIR}/)
set(HYPLAM_MODULE_NATIVE ${HYPLAM_MODULE_STAGES} ${HYPLAM_MODULE_SOURCE_DIR}/platform_native.cpp)
set(HYPLAM_MODULE_WIN32 ${HYPLAM_MODULE_STAGES} ${HYPLAM_MODULE_SOURCE_DIR}/platform_win32.cpp
    ${HYPLAM_MODULE_SOURCE_DIR}/crt_win32.cpp)
