class VeryLongClassNameForTestingPurposes extends SomeBaseClass with MixinOne, MixinTwo implements InterfaceOne, InterfaceTwo {
  int x;
}
class VeryLongClassNameForTestingPurposesAndMore extends SomeVeryLongBaseClassName<String> {}
class ShortName extends Base with MixinOne, MixinTwo, MixinThree, MixinFour, MixinFive {}
class ShortName2 implements InterfaceOne, InterfaceTwo, InterfaceThree, InterfaceFour {}
class ShortName3 with MixinOne, MixinTwo, MixinThree, MixinFour, MixinFive, MixinSix, MixinSeven, MixinEight {}
class ShortName4 extends Base with MixinOne, MixinTwo, MixinThree, MixinFour, MixinFive, MixinSix, MixinSeven, MixinEight implements Foo {}
class ShortName5 extends Base with MixinOne, MixinTwo implements MixinThree, MixinFour, MixinFive, MixinSix, MixinSeven, MixinEight, Foo {}
abstract class ShortName6<T extends Object> extends Base<T> implements Comparable<ShortName6<T>>, Foo {}
class A extends B {}
class A2 extends B with C implements D {}
