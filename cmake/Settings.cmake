# Where the client finds its servers. The defaults point at the bundled sandbox on loopback.
set(ZORVIK_REST_BASE_URL "http://127.0.0.1:8765/api/v1/" CACHE STRING "REST API base URL, ending in /api/v1/")
set(ZORVIK_SOCKET_URL "http://127.0.0.1:8765" CACHE STRING "Socket.IO origin of the game server")
set(ZORVIK_PAYMENT_HOST "127.0.0.1" CACHE STRING "Host whose /success and /cancel pages end a payment")
set(ZORVIK_SHARE_LINK "https://wa.me/?text=" CACHE STRING "WhatsApp share link; the escaped message is appended")
set(ZORVIK_DOWNLOAD_LINK "https://zorvik.app/download" CACHE STRING "App download link put into referral messages")

# Plain http is allowed for loopback only: anything else would send tokens in the clear.
foreach(setting ZORVIK_REST_BASE_URL ZORVIK_SOCKET_URL)
    set(url "${${setting}}")
    if(url MATCHES "^http://([^/:]+)")
        set(host "${CMAKE_MATCH_1}")
        if(NOT host MATCHES "^(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])$")
            message(FATAL_ERROR "${setting} uses plain http for ${host}; only loopback may go without TLS")
        endif()
    elseif(NOT url MATCHES "^https://")
        message(FATAL_ERROR "${setting} must be an http or https URL, got '${url}'")
    endif()
endforeach()
