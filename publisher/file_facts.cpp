#include "publisher/file_facts.h"

#include <cmath>
#include <cstdio>

std::string ProbableWebUrl(const PublishProfile& profile, const std::string& remotePath) {
  const std::string label = "www";
  const std::string& host = profile.host;
  std::string webHost = host.compare(0, 3, "ftp") == 0 ? label + "." + host.substr(host.size() >= 4 ? 4 : host.size())
                                                       : label + "." + host;
  std::string page = remotePath;
  if (!profile.altDir.empty() && page.compare(0, profile.altDir.size() + 1, profile.altDir + "/") == 0)
    page = page.substr(profile.altDir.size() + 1);
  return "http://" + webHost + "/~" + profile.user + "/" + page;
}

std::string TransferTimeLine(const char* label, int64_t bytes, double bytesPerSecond, const std::string& thousands,
                             const std::string& decimal) {
  double seconds = static_cast<double>(bytes) / bytesPerSecond;
  long long cents = std::llround(seconds * 100);
  std::string whole = std::to_string(cents / 100);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += thousands;
    grouped += whole[i];
  }
  char frac[8];
  std::snprintf(frac, sizeof frac, "%02lld", cents % 100);
  return std::string(label) + " - " + grouped + decimal + frac + " sec(s)";
}
