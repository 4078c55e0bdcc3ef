#pragma once
// Perspective flip matrices for a view that turns a node around a horizontal (Y) or
// vertical (X) axis through a centre point.
// Matrices are 4 by 4, column-major (element of column c, row r at [c * 4 + r]).

struct KQProjPoint {
    float x;
    float y;
};

// T(centre) x S(1, cos angle, 1) x P x T(-centre), where P adds y * sin(angle) / distance to
// w. Angle in radians; distance in points, not 0.
void GenProjYMatrix(float out[16], KQProjPoint centre, float distance, float angle);
// The same with S(cos angle, 1, 1) and P adding x * sin(angle) / distance to w.
void GenProjXMatrix(float out[16], KQProjPoint centre, float distance, float angle);
