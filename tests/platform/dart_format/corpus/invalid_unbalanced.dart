class A {
void f() {
}
