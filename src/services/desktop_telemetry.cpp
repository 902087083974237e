/*
 * Turns analytics calls into JSON lines appended to one file, and attribution and social calls
 * into log lines. LogEvent and SetUserProperty build an ordered record, Dump makes it text, and
 * Append opens the file when needed, writes and flushes. Events are written whether or not
 * StartDefaultApp has run, since started_ is only a record of that call.
 */
#include "services/desktop_telemetry.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace kf {

namespace {

using OrderedJson = nlohmann::ordered_json;

// An indent of -1 keeps the record on one line, and line breaks inside text are escaped, so one
// line stays one record.
std::string Dump(const OrderedJson& record) {
  // Replace, not throw, on text that is not UTF-8: a report must never stop the frame.
  return record.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson ParametersJson(std::span<const AnalyticsParameter> parameters) {
  // Starting from an object makes an empty parameter list "{}" and not null. A repeated name keeps
  // its first place and takes the last value.
  OrderedJson object = OrderedJson::object();
  for (const AnalyticsParameter& parameter : parameters) {
    std::visit([&](const auto& value) { object[parameter.name] = value; }, parameter.value);
  }
  return object;
}

}  // namespace

std::string FormatUtcTimestamp(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  int64_t fraction = millis % 1000;
  // Division rounds towards zero, so times before 1970 need a borrow: -250 ms gives second 0 and
  // fraction -250, which become second -1 and 750, or "1969-12-31T23:59:59.750Z".
  if (fraction < 0) {
    fraction += 1000;
    --seconds;
  }
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, int(fraction));
  return text;
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Now now)
    : file_(std::move(file)), now_(now ? std::move(now) : Now([] { return std::chrono::system_clock::now(); })) {}

void JsonLinesAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (done) done(DependencyStatus::Available);
}

void JsonLinesAnalytics::StartDefaultApp() {
  started_ = true;
  Log::Debug(Concat("Analytics started: events go to ", file_.string()));
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  OrderedJson record;
  record["time"] = Timestamp();
  record["event"] = std::string(name);
  record["params"] = ParametersJson(parameters);
  Append(Dump(record));
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  OrderedJson record;
  record["time"] = Timestamp();
  record["user_property"] = std::string(name);
  record["value"] = std::string(value);
  Append(Dump(record));
}

std::string JsonLinesAnalytics::Timestamp() const { return FormatUtcTimestamp(now_()); }

void JsonLinesAnalytics::Append(const std::string& line) {
  if (!out_.is_open()) {
    std::error_code error;
    // The error is not read: if the directory cannot be made, the open below fails and is
    // reported.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::out | std::ios::app);
    if (!out_.is_open()) {
      ReportFailure("the file cannot be opened");
      return;
    }
  }
  out_ << line << '\n';
  // Flushing brings a write error out at this line and hands the line to the system before the
  // game goes on.
  out_.flush();
  if (!out_) {
    ReportFailure("a line could not be written");
    // Closing makes the next Append open the file again, and clear drops the error state.
    out_.close();
    out_.clear();
  }
}

void JsonLinesAnalytics::ReportFailure(std::string_view why) {
  // The flag is never reset, so a second failure after a recovery is not logged.
  if (failureReported_) return;
  failureReported_ = true;
  Log::Error(Concat("Analytics: ", file_.string(), ": ", why, "; reports are dropped until it can be written"));
}

void LoggedAttribution::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  Log::Debug(Concat("Attribution event ", name, " ", Dump(OrderedJson(values))));
}

void LoggedAttribution::ReportAdRevenue(const AdRevenueReport& report) {
  OrderedJson record;
  record["network"] = report.monetizationNetwork;
  record["mediation"] = report.mediationNetwork;
  record["revenue"] = report.revenue;
  record["currency"] = report.currency;
  record["extras"] = OrderedJson(report.extras);
  Log::Debug(Concat("Attribution ad revenue ", Dump(record)));
}

void LoggedSocial::Initialize(std::function<void()> done) {
  // Set before the callback, which can then already see IsInitialized as true.
  initialized_ = true;
  if (done) done();
}

void LoggedSocial::ActivateApp() {
  ++activations_;
  Log::Debug("Social: app activated");
}

TelemetryProviders DesktopTelemetry(const std::filesystem::path& dataDirectory) {
  return {std::make_shared<JsonLinesAnalytics>(dataDirectory / JsonLinesAnalytics::kFileName),
          std::make_shared<LoggedAttribution>(), std::make_shared<LoggedSocial>()};
}

}  // namespace kf
