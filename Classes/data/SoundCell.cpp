#include "data/SoundCell.h"

SoundCell::SoundCell(bool isSameTime, PianoKeySound keySound) : isSameTime_(isSameTime), keySound_(keySound) {}

void SoundCell::setKeySound(PianoKeySound keySound) { keySound_ = keySound; }

PianoKeySound SoundCell::getKeySound() const { return keySound_; }

void SoundCell::setIsSameTime(bool isSameTime) { isSameTime_ = isSameTime; }

bool SoundCell::getIsSameTime() const { return isSameTime_; }

bool SoundCell::isEmpty() const { return keySound_.degree < 1 || keySound_.degree > 7; }
