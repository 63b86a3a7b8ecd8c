# The browser build (the web preset, Emscripten's toolchain): the same layers, compiled to WebAssembly
# with WebGL 1 and OpenAL, packed into one folder that any static server can serve (build/web/site).
#
# Emscripten as Debian ships it runs its JavaScript tools under Node.js, which must find Debian's node
# modules: every compile and link goes through `cmake -E env NODE_PATH=...`, so that a bare
# `cmake --build` works. Exceptions are off in Emscripten unless -fwasm-exceptions is given to every
# compile and link (the driver and the JSON reader throw).

set(QUIZRUN_NODE_PATH /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QUIZRUN_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QUIZRUN_NODE_PATH})

add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Link-time optimisation lets the linker drop and merge across the layers' libraries; emmalloc is a
# smaller allocator than dlmalloc, and the game's allocations are few and long-lived.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG -flto")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz -flto -sMALLOC=emmalloc")

# Header-only libraries come from Debian's /usr/include, but that folder must not be on Emscripten's
# path (it would pull in glibc's headers): a folder in the build tree links to those libraries alone.
set(QUIZRUN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${QUIZRUN_WEB_INCLUDE})
foreach(lib nlohmann glm stb CLI)
  if(NOT EXISTS ${QUIZRUN_WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${QUIZRUN_WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(quizrun_web_headers INTERFACE)
target_include_directories(quizrun_web_headers SYSTEM INTERFACE ${QUIZRUN_WEB_INCLUDE} ${QUIZRUN_WEB_INCLUDE}/stb)

# No SQLite and no data folder in a browser: progress lives in localStorage (app/web).
set(QUIZRUN_PLATFORM_LINKS quizrun_web_headers)
set(QUIZRUN_PLATFORM_EXCLUDE "/src/platform/services/" "/src/platform/sqlite_pref_store\\.cpp$" "/src/platform/data_dir\\.cpp$")
set(QUIZRUN_APP_LINKS)

# The native `quizrun` of the default preset lists the texts that the font subset must hold.
set(QUIZRUN_HOST_TOOL "${CMAKE_SOURCE_DIR}/build/default/quizrun" CACHE FILEPATH "A native quizrun (lists the game's texts)")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# What the first frame does not need stays out of the preloaded data: the page fetches it after the
# first frame, into the same place of the virtual file system (scripts/make-web-assets splits the files,
# and orders them). First the whole font, the pictures of this list and the topic files: the map draws
# with a first font of its own texts, and a level waits for the whole font, the pictures and its topic
# file (the web front end's load gate). The pictures: a level's (its room's walls and floor, the door
# symbols, the swipe hint), those of the panels the map opens on a tap and of its animations after a
# level (a level button's diamond, a world's opening lock: by then they are there; the renderer draws a
# picture not there yet without it, and looks for it again twice a second). Then the
# sound effects (no sound plays before the player's first gesture; a clip not there yet is looked for
# again at its next play) and the music (tried again every 2 s until its file is there). Each entry is a
# file under assets/, a pattern of files there, or a folder: its files without its subfolders, but for
# those kept first (the level and world lists, which the map is built from). The map's own pictures stay
# in the first download, a returning player's (stars, medals, sound off) too.
set(QUIZRUN_WEB_LATER
    Datas
    Texture/Room Texture/finger.png Texture/panel.png Texture/video.png Texture/symbol_*.png Texture/diamond.png
    Texture/lock_open.png
    Audio Audio/Music)
set(QUIZRUN_WEB_FIRST Datas/LevelData.json Datas/WorldData.json)

function(quizrun_web_program)
  set(web ${CMAKE_SOURCE_DIR}/src/app/web)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

  # The fonts: a subset of Noto Sans CJK SC holding every character the game can draw, checked, and the
  # first font, of every text but a level's.
  set(font ${CMAKE_BINARY_DIR}/font/game.otf)
  set(first_font ${CMAKE_BINARY_DIR}/font/first.otf)
  add_custom_command(OUTPUT ${font} ${first_font}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make-web-font
            --quizrun ${QUIZRUN_HOST_TOOL} --assets ${CMAKE_SOURCE_DIR}/assets --out ${font} --first ${first_font}
    DEPENDS ${QUIZRUN_HOST_TOOL} ${CMAKE_SOURCE_DIR}/scripts/make-web-font ${assets}
    COMMENT "Font subsets for the game's texts"
    VERBATIM)

  # The files split into the first download and the later ones, the pictures squeezed.
  set(packed ${CMAKE_BINARY_DIR}/packed)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packed.stamp
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make-web-assets
            --assets ${CMAKE_SOURCE_DIR}/assets --out ${packed} --font ${font} --first-font ${first_font}
            --later ${QUIZRUN_WEB_LATER} --keep ${QUIZRUN_WEB_FIRST}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/packed.stamp
    DEPENDS ${font} ${first_font} ${CMAKE_SOURCE_DIR}/scripts/make-web-assets ${assets}
    COMMENT "Web files: the first download and the later ones"
    VERBATIM)
  add_custom_target(quizrun_web_files DEPENDS ${CMAKE_BINARY_DIR}/packed.stamp)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${web}/*.cpp ${CMAKE_SOURCE_DIR}/src/app/front_end/output/*.cpp
       ${CMAKE_SOURCE_DIR}/src/render/gles/*.cpp)
  add_executable(quizrun_web ${sources})
  set_target_properties(quizrun_web PROPERTIES OUTPUT_NAME quizrun SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
  target_link_libraries(quizrun_web PRIVATE quizrun_lib)
  add_dependencies(quizrun_web quizrun_web_files)
  target_link_options(quizrun_web PRIVATE
    # The WebGL context comes from html5.h (web_app.cpp), not Emscripten's GLFW, whose JavaScript the page
    # would carry for one call.
    -lopenal -lhtml5 -lGL
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    # The optimiser's passes run again until the code shrinks no more.
    "-sBINARYEN_EXTRA_PASSES=--converge"
    # The renderer asks for no WebGL extension and reads no version or extension string: none is enabled
    # (asking for each took milliseconds before the first frame), and their emulation is left out.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
    -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0 -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0 -sGL_POOL_TEMP_BUFFERS=0
    -sMODULARIZE=1 -sEXPORT_NAME=createQuizrun -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_quizrun_driver,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    # Less runtime JavaScript: no errno for the JS libraries to set, no eval, TextDecoder only (every
    # browser with WebGL has it), and only the Module fields our page hands in are looked for (the code
    # compiled by the page as it arrives, in instantiateWasm).
    -sSUPPORT_ERRNO=0 -sDYNAMIC_EXECUTION=0 -sTEXTDECODER=2
    # The page asks for neither fullscreen nor pointer lock, and WebGL reports its own errors.
    -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0 -sGL_TRACK_ERRORS=0
    -sINCOMING_MODULE_JS_API=canvas,instantiateWasm,getPreloadedPackage,print,printErr,locateFile,onAbort,preRun,postRun
    "SHELL:--js-library ${web}/quizrun_library.js"
    "SHELL:--preload-file ${packed}/first@/")
  set_property(TARGET quizrun_web APPEND PROPERTY LINK_DEPENDS ${web}/quizrun_library.js ${CMAKE_BINARY_DIR}/packed.stamp)

  # The site: our page, the service worker and manifest, the program; nothing else.
  file(GLOB site_files CONFIGURE_DEPENDS ${web}/site/*)
  set(site ${CMAKE_BINARY_DIR}/site)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make-web-site
            --program ${CMAKE_BINARY_DIR}/program --static ${web}/site --out ${site}
            --later ${packed}/later --order ${packed}/later-order.json
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
    DEPENDS quizrun_web ${site_files} ${CMAKE_SOURCE_DIR}/scripts/make-web-site ${CMAKE_BINARY_DIR}/packed.stamp
    COMMENT "Web site in ${site}"
    VERBATIM)
  add_custom_target(quizrun_web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
  quizrun_web_minimal_page()
endfunction()

# The minimal page `make web-report` measures the game's first frame against (build/web/minimal/): an
# Emscripten GLFW page that clears the screen once a frame, built with the same compiler and options.
function(quizrun_web_minimal_page)
  set(out ${CMAKE_BINARY_DIR}/minimal)
  add_executable(quizrun_web_minimal ${CMAKE_SOURCE_DIR}/bench/web/minimal_page.cpp)
  set_target_properties(quizrun_web_minimal PROPERTIES OUTPUT_NAME minimal SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${out})
  target_compile_definitions(quizrun_web_minimal PRIVATE GLFW_INCLUDE_ES2)
  target_link_options(quizrun_web_minimal PRIVATE -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sENVIRONMENT=web)
  add_custom_command(TARGET quizrun_web_minimal POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/minimal_page.html ${out}/index.html
    VERBATIM)
endfunction()
