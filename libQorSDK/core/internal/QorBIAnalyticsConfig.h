#pragma once
// The analytics client's settings: record version and server addresses (host and port, no
// scheme; the beta server is the online host's port 8000).

namespace QorBIAnalyticsConfig {

inline constexpr const char* VERSION = "1.0.1";
inline constexpr const char* ONLINE_SERVER_ADDRESS = "analytics.quorvant.com:8080";
inline constexpr const char* BETA_SERVER_ADDRESS = "analytics.quorvant.com:8000";

}  // namespace QorBIAnalyticsConfig
