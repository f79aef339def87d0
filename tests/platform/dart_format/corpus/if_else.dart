void f(int x) {
if (x > 1) {
print(x);
} else if (x < 0) {
print(-x);
} else {
print(0);
}
}
