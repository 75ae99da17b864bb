#pragma once

class ON_3dPoint {
public:
  ON_3dPoint() = default;
  ON_3dPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Homogeneous point: x, y and z are already multiplied by the weight w.
class ON_4dPoint {
public:
  ON_4dPoint() = default;
  ON_4dPoint(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 1.0;
};

// Only ever passed as a null pointer: this layer prints nothing.
class ON_TextLog;
