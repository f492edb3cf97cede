// Multiplication in a Galois field GF(size) through log and antilog tables that the caller
// builds for its own field (GF(256) for Data Matrix, GF(64) for MaxiCode).
#pragma once

unsigned short GfMultiply(unsigned short a, unsigned short b, const unsigned short* logTable,
                          const unsigned short* antilogTable, int fieldSize);
