# The static web page, in build-web/site: the page from web/page, its scripts bundled from
# web/src, the game as nuerata.js and nuerata.wasm, the deck studio's module as nuerata_studio.js
# and nuerata_studio.wasm, and the sample decks with the list of their names.
set(NUERATA_SITE_DIR ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the page is assembled")

# The game's waits suspend it in the browser (ASYNCIFY); the page starts it once its files
# are loaded.  Only the functions on the way from main to a wait are made to suspend
# (web-asyncify.txt): the rest of the code stays as small as without.  The page also asks the
# module for the game's keys, the names of their actions and the text of Shift-JIS bytes
# (hosts/browser/page_exports.hpp), passing the bytes in memory it allocates, for the picture and
# the text of a work the bar's Share gives (src/page/web_share.cpp) and the listing of the saved
# works (src/page/web_works.cpp), and tells it the palette (hosts/browser/js_page.hpp).  The
# checker is not in it: the page takes a deck's findings from the studio's module, which it loads
# the first time it needs them.
set(game_exports _main _malloc _free _nuerata_game_key_codes _nuerata_page_key_actions
                 _nuerata_sjis_to_utf8 _nuerata_share_work _nuerata_share_picture
                 _nuerata_share_picture_width _nuerata_share_picture_height _nuerata_share_text
                 _nuerata_set_palette _nuerata_list_works)
list(JOIN game_exports "," game_exports)
set(asyncify_list ${PROJECT_SOURCE_DIR}/src/hosts/browser/web-asyncify.txt)
target_link_options(
    nuerata_web PRIVATE -sASYNCIFY -sASYNCIFY_ONLY=@${asyncify_list} -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH -sINVOKE_RUN=0
    -sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString,stringToUTF8,lengthBytesUTF8
    -sEXPORTED_FUNCTIONS=${game_exports} -sENVIRONMENT=web)
set_property(TARGET nuerata_web APPEND PROPERTY LINK_DEPENDS ${asyncify_list})
# The deck studio's module never starts the game: it holds the checker (src/page/web_check.cpp),
# the studio's functions (src/page/web_studio.cpp) and the text of Shift-JIS bytes, and nothing
# waits in it.  Both pages load it the same way (web/src/game_module.js): nuerata_studio.js
# defines createStudioModule and leaves the game's Module alone.
set(studio_exports _malloc _free _nuerata_sjis_to_utf8 _nuerata_check_deck _nuerata_import_deck
                   _nuerata_imported_file _nuerata_imported_size _nuerata_deal_preview
                   _nuerata_deal_rounds)
list(JOIN studio_exports "," studio_exports)
target_link_options(
    nuerata_studio_web PRIVATE --no-entry -sALLOW_MEMORY_GROWTH -sMODULARIZE
    -sEXPORT_NAME=createStudioModule -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    -sEXPORTED_FUNCTIONS=${studio_exports} -sENVIRONMENT=web)
set_target_properties(nuerata_web PROPERTIES OUTPUT_NAME nuerata RUNTIME_OUTPUT_DIRECTORY
                                             ${NUERATA_SITE_DIR})
set_target_properties(nuerata_studio_web PROPERTIES OUTPUT_NAME nuerata_studio
                                                    RUNTIME_OUTPUT_DIRECTORY ${NUERATA_SITE_DIR})

file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*)
set(site_page_files "")
foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${NUERATA_SITE_DIR}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${NUERATA_SITE_DIR}/${name}
                       DEPENDS ${file} VERBATIM)
    list(APPEND site_page_files ${NUERATA_SITE_DIR}/${name})
endforeach()

# The page's scripts are ES modules in web/src.  esbuild (web/node_modules, from npm with the rest
# of web/package-lock.json) bundles each entry with what it imports, npm packages included, into
# one plain script of the site: web/src/<entry>.js becomes <entry>.js.  A new script of the site
# is one more name in this list.
set(page_script_entries host studio)
set(web_dir ${PROJECT_SOURCE_DIR}/web)
set(esbuild ${web_dir}/node_modules/.bin/esbuild)
if(NOT EXISTS ${esbuild})
    message(FATAL_ERROR "${esbuild} is missing: scripts/install-deps web installs it")
endif()
file(GLOB_RECURSE page_modules CONFIGURE_DEPENDS ${web_dir}/src/*.js)
set(page_script_sources "")
set(page_scripts "")
foreach(entry ${page_script_entries})
    list(APPEND page_script_sources ${web_dir}/src/${entry}.js)
    list(APPEND page_scripts ${NUERATA_SITE_DIR}/${entry}.js)
endforeach()
add_custom_command(
    OUTPUT ${page_scripts}
    COMMAND ${esbuild} ${page_script_sources} --bundle --minify --format=iife --target=es2020
            --log-level=warning --outdir=${NUERATA_SITE_DIR}
    DEPENDS ${page_modules} ${web_dir}/node_modules/.package-lock.json
    WORKING_DIRECTORY ${web_dir} VERBATIM)
list(APPEND site_page_files ${page_scripts})

# The licence of each npm package the scripts bundle goes with the site, in licences/.
# The deck studio's editor is CodeMirror, with what it imports; the service worker is Workbox's.
set(page_bundled_packages
    idb-keyval @codemirror/commands @codemirror/language @codemirror/lint @codemirror/search
    @codemirror/state @codemirror/view @lezer/common @lezer/highlight @marijn/find-cluster-break
    crelt style-mod w3c-keyname workbox-core workbox-precaching)
foreach(package ${page_bundled_packages})
    file(GLOB licence ${web_dir}/node_modules/${package}/LICEN[CS]E*)
    string(REPLACE "/" "-" licence_name ${package})
    set(copy ${NUERATA_SITE_DIR}/licences/${licence_name}.txt)
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${licence} ${copy}
                       DEPENDS ${licence} VERBATIM)
    list(APPEND site_page_files ${copy})
endforeach()

# The sample decks are converted by the game's own `nuerata import` (cmake/decks.cmake), a
# program of the machine that builds: a native build makes them, and this build takes them from
# its folder (scripts/web does both).
set(NUERATA_SAMPLE_DECKS "" CACHE PATH "The folder of the sample decks (.dat) a native build made")
if(NOT IS_DIRECTORY "${NUERATA_SAMPLE_DECKS}")
    message(FATAL_ERROR "NUERATA_SAMPLE_DECKS must name the decks folder of a native build; "
                        "scripts/web makes one")
endif()
file(GLOB deck_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/decks/*.txt)
set(site_deck_files "")
set(deck_names "")
foreach(source ${deck_sources})
    get_filename_component(stem ${source} NAME_WE)
    set(name ${stem}.dat)
    add_custom_command(OUTPUT ${NUERATA_SITE_DIR}/decks/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${NUERATA_SAMPLE_DECKS}/${name}
                               ${NUERATA_SITE_DIR}/decks/${name}
                       DEPENDS ${NUERATA_SAMPLE_DECKS}/${name} VERBATIM)
    list(APPEND site_deck_files ${NUERATA_SITE_DIR}/decks/${name})
    list(APPEND deck_names "\"${name}\"")
endforeach()
list(JOIN deck_names ", " deck_list)
file(CONFIGURE OUTPUT ${NUERATA_SITE_DIR}/decks/index.json CONTENT "[${deck_list}]\n")

# The page's icons and the preview of a shared link, which a native build draws with the pixel
# display (pictures/pictures.cmake), like the decks.
set(NUERATA_PAGE_PICTURES "" CACHE PATH "The folder of the page's pictures a native build drew")
if(NOT IS_DIRECTORY "${NUERATA_PAGE_PICTURES}")
    message(FATAL_ERROR "NUERATA_PAGE_PICTURES must name the page-pictures folder of a native "
                        "build; scripts/web makes one")
endif()
foreach(name icon-192.png icon-512.png icon-maskable.png favicon.ico og-image.png)
    add_custom_command(OUTPUT ${NUERATA_SITE_DIR}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${NUERATA_PAGE_PICTURES}/${name}
                               ${NUERATA_SITE_DIR}/${name}
                       DEPENDS ${NUERATA_PAGE_PICTURES}/${name} VERBATIM)
    list(APPEND site_page_files ${NUERATA_SITE_DIR}/${name})
endforeach()

# The service worker keeps every file of the site for offline play: esbuild bundles it
# (web/src/service_worker.js, with workbox-precaching) and workbox-build puts in the list of the
# site's files with their hashes (web/tools/precache.mjs), once all the others are built.
set(bundled_worker ${PROJECT_BINARY_DIR}/page-worker/service_worker.js)
add_custom_command(
    OUTPUT ${bundled_worker}
    COMMAND ${esbuild} ${web_dir}/src/service_worker.js --bundle --format=iife --target=es2020
            --define:process.env.NODE_ENV="production" --minify --log-level=warning
            --outfile=${bundled_worker}
    DEPENDS ${page_modules} ${web_dir}/node_modules/.package-lock.json
    WORKING_DIRECTORY ${web_dir} VERBATIM)
set(site_worker ${NUERATA_SITE_DIR}/service_worker.js)
add_custom_command(
    OUTPUT ${site_worker}
    COMMAND node ${web_dir}/tools/precache.mjs ${bundled_worker} ${NUERATA_SITE_DIR}
    DEPENDS ${bundled_worker} ${web_dir}/tools/precache.mjs ${site_page_files} ${site_deck_files}
            ${NUERATA_SITE_DIR}/decks/index.json nuerata_web nuerata_studio_web
    WORKING_DIRECTORY ${web_dir} VERBATIM)

# Each file the pages fetch also as FILE.gz (gzip -9 -n) and FILE.br (brotli), made from it, for
# servers that send a compressed copy to a browser that accepts it (scripts/serve-site does).
find_program(NUERATA_GZIP gzip REQUIRED)
find_program(NUERATA_BROTLI brotli REQUIRED)
set(site_compressed_files "")
foreach(file ${site_page_files} ${site_deck_files} ${site_worker}
        ${NUERATA_SITE_DIR}/decks/index.json ${NUERATA_SITE_DIR}/nuerata.js ${NUERATA_SITE_DIR}/nuerata.wasm
        ${NUERATA_SITE_DIR}/nuerata_studio.js ${NUERATA_SITE_DIR}/nuerata_studio.wasm)
    if(file MATCHES "/licences/|[.](png|ico)$")
        continue()
    endif()
    # The modules' .wasm files come beside their .js by the link, which names no such output:
    # they are reached through the link targets alone.
    set(made_from ${file})
    if(file MATCHES "/nuerata(_studio)?[.]wasm$")
        set(made_from "")
    endif()
    add_custom_command(OUTPUT ${file}.gz ${file}.br
                       COMMAND ${NUERATA_GZIP} -9 -n -k -f ${file}
                       COMMAND ${NUERATA_BROTLI} -f -k -q 11 ${file}
                       DEPENDS ${made_from} nuerata_web nuerata_studio_web VERBATIM)
    list(APPEND site_compressed_files ${file}.gz ${file}.br)
endforeach()

add_custom_target(nuerata_site ALL DEPENDS ${site_page_files} ${site_deck_files} ${site_worker}
                                           ${site_compressed_files} nuerata_web nuerata_studio_web)

# The page benchmark's peer (benchmarks/page-benchmark.mjs): a minimal page of this build that
# draws one frame, in peer/ beside the site, never part of it.
set(peer_dir ${PROJECT_BINARY_DIR}/peer)
add_executable(nuerata_page_peer ${PROJECT_SOURCE_DIR}/benchmarks/page/peer.cpp)
target_link_options(nuerata_page_peer PRIVATE -sENVIRONMENT=web)
set_target_properties(nuerata_page_peer PROPERTIES OUTPUT_NAME peer RUNTIME_OUTPUT_DIRECTORY
                                                   ${peer_dir})
add_custom_command(TARGET nuerata_page_peer POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/benchmarks/page/peer.html
                           ${peer_dir}/index.html
                   COMMAND ${NUERATA_GZIP} -9 -n -k -f ${peer_dir}/peer.js ${peer_dir}/peer.wasm
                           ${peer_dir}/index.html
                   COMMAND ${NUERATA_BROTLI} -f -k -q 11 ${peer_dir}/peer.js ${peer_dir}/peer.wasm
                           ${peer_dir}/index.html VERBATIM)
