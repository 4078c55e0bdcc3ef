#pragma once
// What the audio manager needs of the player's settings: the music and sound switches and
// the game version for which the sound table was last copied.

class KQAudioSettings {
public:
    virtual ~KQAudioSettings() = default;

    virtual bool IsMusicOn() const = 0;
    virtual bool IsSoundOn() const = 0;
    virtual int GetAudioVersion() const = 0;
    virtual void SetAudioVersion(int version) = 0;
    virtual void Save() = 0;
};
