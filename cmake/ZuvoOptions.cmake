# Build settings of the add-in. Every one is a cache variable, so presets and
# packagers set them; nothing here reads the environment.

option(ZUVO_WERROR "Treat compiler warnings as errors" OFF)
option(ZUVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZUVO_BUILD_TESTS "Build the test suites" ON)
option(ZUVO_BUILD_BENCH "Build the benchmarks" ON)
option(ZUVO_BUILD_TOOLS "Build zuvo-host and zuvo-backend (always with the tests)" OFF)
option(ZUVO_CCACHE "Compile through ccache when it is installed" ON)
option(ZUVO_LLD "Link with lld when it is installed" ON)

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

# The back end's base addresses, one per server environment, without a
# trailing slash. The host names are placeholders for the deployment's own.
set(ZUVO_PRODUCTION_API_URL "https://api.zuvo.example" CACHE STRING "Production back end base address")
set(ZUVO_STAGING_API_URL "https://api-staging.zuvo.example" CACHE STRING "Staging back end base address")
set(ZUVO_DEVELOPMENT_API_URL "https://localhost:44321" CACHE STRING "Development back end base address")
# The template search server (plain http on its own port), no trailing slash.
set(ZUVO_SEARCH_SERVER_URL "http://search.zuvo.example:8983" CACHE STRING "Template search server base address")
# The identity tenant's directory domain and the identifier segment of its API
# application per environment; each environment's token scope is
# https://<domain>/<segment>/<scope name>.
set(ZUVO_TENANT_DOMAIN "zuvotenant.directory.example" CACHE STRING "Identity tenant directory domain")
set(ZUVO_PRODUCTION_API_APP "zuvoapi" CACHE STRING "API application identifier segment, production")
set(ZUVO_STAGING_API_APP "15d7054b-a5db-4172-af92-4cd3daaa12ae" CACHE STRING "API application identifier segment, staging")
set(ZUVO_DEVELOPMENT_API_APP "6a99f998-5d8e-47ea-8e0b-9bceea545a05" CACHE STRING "API application identifier segment, development")
# The identity service: the B2C tenant's name, the host suffix of its sign-in
# service (the authority host is <tenant name>.<suffix>) and the application
# (client) id registered there. The authority's tenant is ZUVO_TENANT_DOMAIN.
# Public values only: a public client has no secret.
set(ZUVO_TENANT_NAME "zuvotenant" CACHE STRING "Identity tenant name")
set(ZUVO_B2C_LOGIN_SUFFIX "login.zuvo.example" CACHE STRING "Host suffix of the identity tenant's sign-in service")
set(ZUVO_CLIENT_ID "3f1c2a9e-7b4d-4e8a-9c51-2d6f0b8e4a17" CACHE STRING "Application (client) id at the identity service")
# The installer package, fetched over https only.
set(ZUVO_UPDATE_URL "https://www.zuvo.example/macos/zuvoInstaller.pkg" CACHE STRING "Address of the installer package")
# The support address named when a referral cannot be sent, and the online
# feedback form (https; a Development build may take it from the environment).
set(ZUVO_SUPPORT_EMAIL "support@zuvo.example" CACHE STRING "Support e-mail address shown to users")
set(ZUVO_FEEDBACK_URL "https://www.zuvo.example/feedback" CACHE STRING "Address of the feedback form")

# The settings above reach the code through one configured header,
# core/BuildConfig.h in the build tree. zuvo_configure_build_config writes it
# into a folder of the caller's choice, with NAME=VALUE overrides (a test of
# another environment's settings).
if(ZUVO_SERVER STREQUAL "Production")
  set(ZUVO_SERVER_TYPE 0)
elseif(ZUVO_SERVER STREQUAL "Staging")
  set(ZUVO_SERVER_TYPE 1)
else()
  set(ZUVO_SERVER_TYPE 2)
endif()
function(zuvo_configure_build_config folder)
  foreach(_override IN LISTS ARGN)
    string(FIND "${_override}" "=" _eq)
    string(SUBSTRING "${_override}" 0 ${_eq} _name)
    math(EXPR _eq "${_eq} + 1")
    string(SUBSTRING "${_override}" ${_eq} -1 _value)
    set(${_name} "${_value}")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildConfig.h.in ${folder}/core/BuildConfig.h @ONLY)
endfunction()
set(ZUVO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
zuvo_configure_build_config(${ZUVO_GENERATED_DIR})

add_compile_options(-Wall -Wextra -ffp-contract=off)
if(ZUVO_WERROR)
  add_compile_options(-Werror)
endif()

# The sanitizers instrument the product: the libraries, the add-in and the
# tools. The test suites' own files are compiled without them (every
# program still links the runtime, so a fault in product code a suite calls,
# inline code of the product's headers included, is still caught there): the
# instrumented suites were half the time of the whole sanitizer build.
set(ZUVO_SANITIZE_OPTIONS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(ZUVO_SANITIZE)
  add_link_options(-fsanitize=address,undefined)
endif()

# Call once, after every target is declared.
function(zuvo_apply_sanitizers)
  if(NOT ZUVO_SANITIZE)
    return()
  endif()
  zuvo_targets_below(${PROJECT_SOURCE_DIR} _targets)
  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(_dir ${_target} SOURCE_DIR)
    get_target_property(_suites ${_target} ZUVO_TEST_CODE)
    if(_suites OR _dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
      continue()
    endif()
    target_compile_options(${_target} PRIVATE ${ZUVO_SANITIZE_OPTIONS})
  endforeach()
endfunction()

# Links are most of a warm build (ccache cannot skip them) and lld does them
# several times faster than the default linker.
if(ZUVO_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" ZUVO_HAVE_LLD)
  if(ZUVO_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# ccache keeps its cache outside the checkout (its own default folder), so a
# developer's builds warm the next clone's, CI's among them.
if(ZUVO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ZUVO_CCACHE_PROGRAM ccache)
  if(ZUVO_CCACHE_PROGRAM)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/ccache-launcher.sh.in ${CMAKE_BINARY_DIR}/ccache-launcher.sh
      @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher.sh)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher.sh)
  endif()
endif()
