class A {
int? 1abc;
}
