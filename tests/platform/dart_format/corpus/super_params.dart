class B extends A {
B(super.x, {super.y});
}
