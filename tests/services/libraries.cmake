# OpenSSL serves the loopback HTTPS server that proves certificates are checked.
find_package(OpenSSL REQUIRED)
set(SUITE_LIBRARIES keepfall_services keepfall_test_game OpenSSL::SSL OpenSSL::Crypto)
