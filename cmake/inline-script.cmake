# Puts a script into a page in place of the element that loads it, so that it runs as soon as the
# page's head is read, with no request of its own.
#
#   cmake -DPAGE=PAGE.html -DNAME=start.js -DSCRIPT=BUNDLED.js -DOUTPUT=OUT.html
#         -P inline-script.cmake
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
set(element "<script src=\"${NAME}\"></script>")
string(FIND "${page}" "${element}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no ${element}")
endif()
string(TOLOWER "${script}" lower_script)
string(FIND "${lower_script}" "</script" closing)
if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds </script, which would end it early in the page")
endif()
string(STRIP "${script}" script)
string(REPLACE "${element}" "<script>${script}</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
