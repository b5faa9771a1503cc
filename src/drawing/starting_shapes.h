#pragma once
// The starting shapes of the drawing screen, each one period of a textbook waveform with
// its jumps drawn through their middle, so that its harmonics are the textbook series.

#include <span>

namespace fourierlab {

// a square wave ±100, high in the first half period; b triangle ±100 rising through 0
// at t = 0; c sawtooth rising from -100 to 100 with its jump at t = 180°; d pulse 0/100
// high in the first quarter period (duty cycle 25 %); e half-wave rectified sine of peak
// 100; f full-wave rectified sine of peak 100 (two arches in a period of the sine it
// comes from). True when `shape` names one and `heights` holds it now.
bool FillStartingShape(char shape, std::span<float> heights);

// Every height 0.
void FlattenCurve(std::span<float> heights);

}  // namespace fourierlab
