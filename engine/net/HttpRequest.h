#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

const char* methodName(HttpMethod method);  // "GET", "POST"

// Form fields as a POST body takes them: key=value pairs joined by '&', each side escaped
// the way browsers do (letters, digits and "-._~" kept, space as '+', the rest %XX).
using FormFields = std::vector<std::pair<std::string, std::string>>;
std::string formEncode(const FormFields& fields);

// One HTTP exchange to make. Only http:// and https:// URLs are fetched; anything else fails
// without a byte sent. A request with a download path writes its body to that file instead
// of memory: through a temporary file beside it that is renamed into place only when the
// whole body arrived with a 2xx status, so a reader never sees half a file.
struct HttpRequest {
    static constexpr size_t kDefaultMaxBodyBytes = 16u * 1024u * 1024u;
    static constexpr size_t kDefaultMaxDownloadBytes = 512u * 1024u * 1024u;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with POST
    std::string tag;                   // handed back in the response, untouched
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds timeout{30'000};  // the whole exchange; 0 = no limit
    bool followRedirects = false;
    // A body larger than this ends the transfer with HttpError::TooLarge.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    std::string downloadPath;  // empty: the body is kept in the response
    // A file of CA certificates to trust for https instead of the system's (a test server's
    // own CA); certificates are always verified.
    std::string caFile;

    // Sets the body to the encoded fields and says so in a Content-Type header.
    void setFormBody(const FormFields& fields);
};

enum class HttpError {
    None,
    BadUrl,    // malformed, or a scheme other than http/https
    Connect,   // refused, unreachable, or the host name did not resolve
    Timeout,   // the connect or the overall time-out ran out
    Status,    // the server answered, but not with a 2xx status
    TooLarge,  // the body went over the request's limit
    File,      // the download file could not be written or moved into place
    Transfer,  // anything else that broke the exchange
};

const char* errorName(HttpError error);

// What came back. `succeeded` means the whole body arrived with a 2xx status; a 404 page
// has its status code and body but did not succeed.
struct HttpResponse {
    uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string tag;
    bool succeeded = false;
    HttpError error = HttpError::None;
    std::string errorText;  // empty when succeeded
    int statusCode = 0;     // 0 when no HTTP answer came
    std::string body;       // empty for downloads
    std::string downloadPath;
    uint64_t bytesReceived = 0;
};

}  // namespace engine
