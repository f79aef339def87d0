class A {
@override
String toString() => 'A';
@Deprecated('no')
void old() {}
}
