#pragma once
// The ad channels the game names by number, and their names.
//
//   QorGetAdChannelIDByChannelName("channel_chartboost") == QOR_AD_CHANNEL_CHARTBOOST

enum QOR_AD_CHANNEL {
    QOR_AD_CHANNEL_ADMOB = 0,       // "channel_admob"
    QOR_AD_CHANNEL_CHARTBOOST = 1,  // "channel_chartboost"
    QOR_AD_CHANNEL_INVALID = 2,     // any other name
};

// The channel's number; QOR_AD_CHANNEL_INVALID for null or any other name.
QOR_AD_CHANNEL QorGetAdChannelIDByChannelName(const char* name);
// The channel's name; null for a number that names no channel.
const char* QorGetAdChannelNameByChannelID(int id);
