class A {
static const int x = 1;
static int f() => x;
}
