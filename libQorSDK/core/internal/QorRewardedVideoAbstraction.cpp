/*
 * Stores the provider name, moved in from the by-value argument.
 */
#include "QorRewardedVideoAbstraction.h"

#include <utility>

QorRewardedVideoAbstraction::QorRewardedVideoAbstraction(std::string provider)
    : m_strProvider(std::move(provider)) {}
