class A {}
class B {
}
