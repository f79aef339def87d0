class A {
int _x = 0;
int get x => _x;
set x(int v) {
_x = v;
}
bool get isZero {
return _x == 0;
}
}
