// weak_symbol_fixture.cpp: an object with an inline function of external linkage, kept out of
// line, for the test that shows check_avx2_symbols.sh fails on such a symbol.
inline int SharedHelper(int v) { return v + 1; }

int UseSharedHelper(int v) { return SharedHelper(v); }
