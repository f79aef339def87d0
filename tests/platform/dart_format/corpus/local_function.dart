void f() {
int g(int x) {
return x * 2;
}
print(g(1));
}
