# Build settings of the add-in. Every one is a cache variable, so presets and
# packagers set them; nothing here reads the environment.

option(ZUVO_WERROR "Treat compiler warnings as errors" OFF)
option(ZUVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZUVO_BUILD_TESTS "Build the test suites" ON)
option(ZUVO_BUILD_BENCH "Build the benchmarks" ON)

set(ZUVO_SERVER "Production" CACHE STRING "Server environment: Production, Staging or Development")
set_property(CACHE ZUVO_SERVER PROPERTY STRINGS Production Staging Development)
if(NOT ZUVO_SERVER MATCHES "^(Production|Staging|Development)$")
  message(FATAL_ERROR "ZUVO_SERVER must be Production, Staging or Development, not '${ZUVO_SERVER}'")
endif()

if(APPLE)
  set(_zuvo_default_addin_path "/Library/Application Support/Zadivazir/zuvo")
else()
  set(_zuvo_default_addin_path "${CMAKE_INSTALL_PREFIX}/share/zuvo")
endif()
set(ZUVO_ADDIN_PATH "${_zuvo_default_addin_path}" CACHE PATH "The program folder (window images, version, uninstaller)")

# Two plain-http addresses of one site, one reachable over IPv4 only, the other over IPv6 only.
set(ZUVO_CONNECTIVITY_URLS "http://ipv4.icanhazip.com,http://ipv6.icanhazip.com"
    CACHE STRING "The connectivity test addresses, separated by a comma")

add_compile_options(-Wall -Wextra -ffp-contract=off)
if(ZUVO_WERROR)
  add_compile_options(-Werror)
endif()

if(ZUVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
