// The arithmetic of the road ring, apart from the objects it moves.
#pragma once

namespace tv::RoadRing {

struct Size {
  int count;   // modules in the ring, always odd
  int middle;  // index of the middle module, count / 2
};

// Makes the module count odd. A count of 1 keeps a single module (the halving
// test would divide by zero there); counts below 1 are the scene's fault and
// are raised to 1.
Size Odd(int numberOfRoads);

// Index i modulo n, for negative i too.
constexpr int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Volume of both weather sounds at drivetrain speed `speed`: loudest (0.5) when standing,
// silent from 500 up.
float WeatherVolume(float speed);

// True when the weather roll (0..2) means bad weather.
constexpr bool BadWeather(int roll) { return roll == 2; }

}  // namespace tv::RoadRing
