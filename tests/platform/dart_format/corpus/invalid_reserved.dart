class A {
int? class;
}
