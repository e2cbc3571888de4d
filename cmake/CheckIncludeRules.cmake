# The layering rule over the include lines of src/ (run by CTest: cmake -DROOT=<dir> -P this file).
#  - base, engine, platform and ui_toolkit include nothing above them;
#  - data, server and battle reach screen/ and popups/ only through the entry-point headers and
#    the typed openers listed below.
# Prints every offending include with the rule it breaks; fails when there is one.
if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludeRules: pass -DROOT=<folder that holds src/>")
endif()

# What each lower layer may include (by top folder of src/).
set(allowed_base base)
set(allowed_engine base engine)
set(allowed_platform base engine platform)
# The toolkit's widgets localise and play sounds through the data managers.
set(allowed_ui_toolkit base engine platform data ui_toolkit)

# The upward surface of the game code: entry points of the HUD, lobby and popups, the typed
# openers, and the small enum headers their calls take.
set(upward_surface
    screen/hud/InGameUI.h
    screen/hud/NotiUI.h
    screen/lobby/LobbyUI.h
    screen/lobby/LobbyTop.h
    screen/lobby/eLobbyTabType.h
    popups/PopupManager.h
    popups/PopupOpener.h
    popups/ToastPop.h
    popups/ePopupType.h
    popups/eRewardLocation.h)

set(violations 0)
file(GLOB_RECURSE sources RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
list(SORT sources)
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" layer "${source}")
  file(STRINGS ${ROOT}/src/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    set(rule "")
    if(DEFINED allowed_${layer})
      list(FIND allowed_${layer} "${target}" found)
      if(found EQUAL -1 AND IS_DIRECTORY ${ROOT}/src/${target})
        string(REPLACE ";" ", " list "${allowed_${layer}}")
        set(rule "src/${layer}/ includes only ${list}")
      endif()
    elseif(layer MATCHES "^(data|server|battle)$")
      if(target MATCHES "^(screen|popups)$")
        list(FIND upward_surface "${included}" found)
        if(found EQUAL -1)
          set(rule "data/, server/ and battle/ reach screen/ and popups/ only through the entry points (see docs/architecture.md)")
        endif()
      elseif(target STREQUAL "app")
        set(rule "nothing below src/app/ includes it")
      endif()
    endif()
    if(rule)
      message("src/${source}: #include \"${included}\": ${rule}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) break the layering rule")
endif()
message("Include rules hold")
