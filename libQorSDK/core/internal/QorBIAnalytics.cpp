#include "QorBIAnalytics.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
QorBIAnalytics::PostFunction g_post;
std::string g_level;

}  // namespace

void QorBIAnalytics::RegisterNetWork(PostFunction post) {
    std::lock_guard lock(g_mutex);
    g_post = std::move(post);
}

QorBIAnalytics::PostFunction QorBIAnalytics::GetNetWork() {
    std::lock_guard lock(g_mutex);
    return g_post;
}

void QorBIAnalytics::setLevel(int levelId) {
    std::lock_guard lock(g_mutex);
    g_level = std::to_string(levelId);
}

std::string QorBIAnalytics::getLevel() {
    std::lock_guard lock(g_mutex);
    return g_level;
}

void QorBIAnalytics::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_post = nullptr;
    g_level.clear();
}
