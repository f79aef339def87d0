class A extends B with C, D implements E, F {
A() : super();
}
