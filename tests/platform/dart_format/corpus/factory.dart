class A {
factory A.make() => A._();
A._();
}
